# The playfield's motion rules checked through the simulator's state.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME sim_playfield
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_playfield.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(sim_playfield PROPERTIES TIMEOUT 120 LABELS "sim;sanitize")
