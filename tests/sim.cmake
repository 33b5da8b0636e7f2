# Whole games through the simulator, played by a bot that reads the game's state.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME sim_whole_games
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_games.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(sim_whole_games PROPERTIES TIMEOUT 300 LABELS "sim;sanitize")

# docs/simulator.md documents every command the simulator accepts, and no other.
add_test(NAME sim_protocol_documented
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_sim_doc.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR})
set_tests_properties(sim_protocol_documented PROPERTIES LABELS sim)
