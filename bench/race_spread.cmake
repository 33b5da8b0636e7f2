# Races: `cmake --build <dir> --target bench_race_spread` plays one fixed way through the
# simulator in 30 races and 30 times in one race, and prints the spread of the
# finishing times (luck across races, none within one).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(bench_race_spread
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/race_spread.py $<TARGET_FILE:murkhollow-sim>
          ${PROJECT_SOURCE_DIR}/gfx
  DEPENDS murkhollow-sim murkhollow_game_numbers_json
  USES_TERMINAL
  COMMENT "Finishing times of one way of playing across races and within one race")
