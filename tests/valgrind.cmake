# The real game under valgrind in Xvfb, from start-up to the menu to "Quit Game". Runs on
# the plain build (valgrind and the sanitizers do not mix).
if(NOT MURKHOLLOW_SANITIZE)
  add_test(NAME valgrind_game
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/valgrind/game_test.sh $<TARGET_FILE:murkhollow> ${PROJECT_SOURCE_DIR}/gfx)
  set_tests_properties(valgrind_game PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS valgrind)
endif()
