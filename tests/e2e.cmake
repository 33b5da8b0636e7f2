# End-to-end tests of the real backend and the game under Xvfb: a real window, a
# screenshot checked pixel by pixel, input sent with xdotool, and the close request.
find_package(X11 REQUIRED)

add_executable(murkhollow_backend_smoke ${CMAKE_CURRENT_LIST_DIR}/e2e/backend_smoke.cpp)
target_compile_options(murkhollow_backend_smoke PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow_backend_smoke PRIVATE murkhollow_sdl)
target_include_directories(murkhollow_backend_smoke PRIVATE ${CMAKE_CURRENT_LIST_DIR})

add_executable(close_request ${CMAKE_CURRENT_LIST_DIR}/e2e/close_request.cpp)
target_compile_options(close_request PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(close_request PRIVATE X11::X11)

add_test(NAME e2e_backend
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/backend_test.sh
          $<TARGET_FILE:murkhollow_backend_smoke> $<TARGET_FILE:close_request>)
add_test(NAME e2e_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/window_test.sh
          ${PROJECT_BINARY_DIR}/murkhollow $<TARGET_FILE:close_request>)
# Each starts an X server of its own on a free display; keep them off each other's toes
# on a small machine all the same.
set_tests_properties(e2e_backend e2e_window PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE LABELS e2e)

# The command line (no window needed): help, version, wrong arguments, replays that cannot
# be watched.
add_test(NAME e2e_command_line
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/command_line_test.sh ${PROJECT_BINARY_DIR}/murkhollow
          ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(e2e_command_line PROPERTIES TIMEOUT 60 LABELS e2e)
