# The world table's server, the real program on free loopback ports: with a SQLite file,
# with a PostgreSQL cluster of the test's own, and under the page's world panel in
# headless Chromium. They feed it replays of bot games from the simulator.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(test IN ITEMS world_table world_load world_postgres world_panel)
  # The panel's test runs on Debian's Python, which has Debian's Selenium.
  set(python ${Python3_EXECUTABLE})
  if(test STREQUAL world_panel)
    set(python /usr/bin/python3)
  endif()
  add_test(NAME server_${test}
    COMMAND ${python} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/server/test_${test}.py
            $<TARGET_FILE:murkhollow-server> $<TARGET_FILE:murkhollow-sim> ${PROJECT_BINARY_DIR}/gfx)
  set_tests_properties(server_${test} PROPERTIES TIMEOUT 600 LABELS server)
endforeach()
set_tests_properties(server_world_panel PROPERTIES RUN_SERIAL TRUE)
