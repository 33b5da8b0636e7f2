# A whole game of the real binary under Xvfb, played with xdotool.
add_test(NAME e2e_whole_game
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/game_test.sh $<TARGET_FILE:murkhollow> ${PROJECT_SOURCE_DIR}/gfx
          $<TARGET_FILE:murkhollow-sim>)
set_tests_properties(e2e_whole_game PROPERTIES TIMEOUT 400 RUN_SERIAL TRUE LABELS e2e)
