# The folders form layers, as cmake/layers.cmake declares them: no #include runs upward
# or closes a cycle between folders, and only the platform's backends include the
# system's window, GL and PNG headers.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME layers_includes
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/layers/include_layers.py ${PROJECT_SOURCE_DIR} ${MURKHOLLOW_LAYER_TABLE})
add_test(NAME layers_include_check_cases
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/layers/test_include_layers.py ${MURKHOLLOW_LAYER_TABLE} ${PROJECT_SOURCE_DIR})
# The README's architecture section draws the same layers and names paths that exist.
add_test(NAME layers_readme
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/layers/test_readme_layers.py
          ${PROJECT_SOURCE_DIR}/README.md ${MURKHOLLOW_LAYER_TABLE} ${PROJECT_SOURCE_DIR})
set_tests_properties(layers_includes layers_include_check_cases layers_readme PROPERTIES LABELS layers)
# The game links neither the simulator nor the headless backend.
add_test(NAME layers_game_has_no_simulator
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/layers/game_symbols.py $<TARGET_FILE:murkhollow>)
set_tests_properties(layers_game_has_no_simulator PROPERTIES LABELS layers)
