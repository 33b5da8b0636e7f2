# The browser build's parts that do not need a browser, in the unit tests: the PNG
# decoder against the desktop's, and the key names.
target_sources(murkhollow_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/web/stb_png.cpp ${PROJECT_SOURCE_DIR}/platform/web/key_names.cpp)
target_include_directories(murkhollow_tests SYSTEM PRIVATE /usr/include/stb)

# The browser build in headless Chromium, against the desktop game for its pixels. The
# page is built by scripts/web.sh --build-only (scripts/test.sh does so first). Debian's
# Python, which has Debian's Selenium.
set(MURKHOLLOW_WEB_PAGE ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "The browser build's page folder")
add_test(NAME web_page
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/web/test_page.py
          ${MURKHOLLOW_WEB_PAGE} $<TARGET_FILE:murkhollow> $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(web_page PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE LABELS web)

# The same seeded game, frame for frame, in the desktop simulator and in the simulator built
# by the browser's compiler (scripts/web.sh --build-only builds it beside the page).
set(MURKHOLLOW_NODE_SIM ${PROJECT_SOURCE_DIR}/build/web-cmake/murkhollow-sim-node.js
    CACHE FILEPATH "The simulator of the browser build, run by node")
add_test(NAME web_same_game
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/web/test_same_game.py
          $<TARGET_FILE:murkhollow-sim> ${MURKHOLLOW_NODE_SIM} ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(web_same_game PROPERTIES TIMEOUT 900 LABELS web)

# Replays in the page: a desktop game watched from a link and a file, a page's game
# verified on the desktop, a broken link's message.
add_test(NAME web_share
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/web/test_share.py
          ${MURKHOLLOW_WEB_PAGE} $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(web_share PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE LABELS web)

# A whole game in the page, sent to the world table of the real server serving the page,
# and watched from its row by another browser profile.
add_test(NAME web_world_game
  COMMAND /usr/bin/python3 -W ignore ${CMAKE_CURRENT_LIST_DIR}/web/test_world_game.py
          ${MURKHOLLOW_WEB_PAGE} $<TARGET_FILE:murkhollow-server> $<TARGET_FILE:murkhollow-sim>
          ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(web_world_game PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE LABELS web)
