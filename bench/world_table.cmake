# Load on the world table's server, with wrk and load generators of our own
# (`cmake --build <dir> --target <name>`; a release build gives the figures that count):
#   bench_world_table  SQLite and PostgreSQL under a mix of reads and runs sent
#   bench_world_load   reads while 1,000 slow connections are held, the server's memory,
#                      runs re-run a second with 1 and 2 workers
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(bench IN ITEMS world_table world_load)
  add_custom_target(bench_${bench}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/${bench}.py
            $<TARGET_FILE:murkhollow-server> $<TARGET_FILE:murkhollow-sim> ${PROJECT_BINARY_DIR}/gfx
    DEPENDS murkhollow-server murkhollow-sim murkhollow_gfx murkhollow_game_numbers_json
    USES_TERMINAL
    COMMENT "Load on the world table: ${bench}.py")
endforeach()
