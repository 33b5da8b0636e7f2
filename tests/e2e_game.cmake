# A whole game of the real binary under Xvfb, played with xdotool.
add_test(NAME e2e_whole_game
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/game_test.sh $<TARGET_FILE:murkhollow> ${PROJECT_SOURCE_DIR}/gfx
          $<TARGET_FILE:murkhollow-sim>)
set_tests_properties(e2e_whole_game PROPERTIES TIMEOUT 1200 RUN_SERIAL TRUE LABELS e2e)
# The window scaled down on a small screen, full screen with bars, and a game played there.
add_test(NAME e2e_small_screen
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/small_screen_test.sh $<TARGET_FILE:murkhollow> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(e2e_small_screen PROPERTIES TIMEOUT 1200 RUN_SERIAL TRUE LABELS e2e)
murkhollow_plays_games(e2e_whole_game e2e_small_screen)
