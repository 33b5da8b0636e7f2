# The world table's server, the real program on free loopback ports: with a SQLite file,
# and with a PostgreSQL cluster of the test's own. Both feed it replays of bot games.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(test IN ITEMS world_table world_postgres)
  add_test(NAME server_${test}
    COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/server/test_${test}.py
            $<TARGET_FILE:murkhollow-server> $<TARGET_FILE:murkhollow-sim> ${PROJECT_BINARY_DIR}/gfx)
  set_tests_properties(server_${test} PROPERTIES TIMEOUT 600 LABELS server)
endforeach()
