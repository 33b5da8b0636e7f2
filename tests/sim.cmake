# Whole games through the simulator, played by a bot that reads the game's state.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME sim_whole_games
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_games.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(sim_whole_games PROPERTIES TIMEOUT 300 LABELS "sim;sanitize")

# Replays: every game leaves one, --verify re-runs it to its time, tampering is caught,
# and replays/ holds the last game and one per table entry.
add_test(NAME sim_replays
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_replays.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(sim_replays PROPERTIES TIMEOUT 300 LABELS "sim;sanitize")
