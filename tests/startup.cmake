# Start-up with a broken art or font file: every file, missing, empty, truncated and not
# a picture, through the simulator; a few through the real game without a display. The
# same test runs in the sanitizer build, where a report would fail it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME startup_bad_files
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/startup/test_bad_files.py
          $<TARGET_FILE:murkhollow-sim> $<TARGET_FILE:murkhollow> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(startup_bad_files PROPERTIES TIMEOUT 300 LABELS "startup;sanitize")

# With a display the message also shows in a box, and the game ends once it is dismissed,
# or on SIGTERM or SIGINT, which close the box too.
add_test(NAME e2e_startup_error_box
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/startup_error_test.sh
          $<TARGET_FILE:murkhollow> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(e2e_startup_error_box PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE LABELS e2e)
