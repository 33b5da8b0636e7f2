# Load on the world table's server, SQLite and PostgreSQL, with wrk and a load generator of
# our own: `cmake --build <dir> --target bench_world_table` (a release build gives the
# figures that count).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(bench_world_table
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/world_table.py
          $<TARGET_FILE:murkhollow-server> $<TARGET_FILE:murkhollow-sim> ${PROJECT_BINARY_DIR}/gfx
  DEPENDS murkhollow-server murkhollow-sim murkhollow_gfx murkhollow_game_numbers_json
  USES_TERMINAL
  COMMENT "Load on the world table: SQLite and PostgreSQL")
