# The browser build's parts that do not need a browser, in the unit tests: the PNG
# decoder against the desktop's, and the key names.
target_sources(murkhollow_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/web/stb_png.cpp ${PROJECT_SOURCE_DIR}/platform/web/key_names.cpp)
target_include_directories(murkhollow_tests SYSTEM PRIVATE /usr/include/stb)
