# The installed game: cmake --install into a scratch prefix, started through its launcher
# under Xvfb, a whole game played, then the uninstall target. Uses the close-request tool
# of the e2e tests.
add_test(NAME install_launcher_game
  COMMAND ${CMAKE_COMMAND} -E env CMAKE=${CMAKE_COMMAND}
          bash ${CMAKE_CURRENT_LIST_DIR}/install/install_test.sh
          ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/gfx $<TARGET_FILE:close_request>)
set_tests_properties(install_launcher_game PROPERTIES TIMEOUT 1200 RUN_SERIAL TRUE LABELS install)
murkhollow_plays_games(install_launcher_game)
