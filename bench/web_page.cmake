# The browser build in headless Chromium: `cmake --build <dir> --target bench_web_page`
# after scripts/web.sh --build-only.
add_custom_target(bench_web_page
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/web_page.py ${PROJECT_SOURCE_DIR}/build/web 10 5
  USES_TERMINAL
  COMMENT "Download size, first frame and frame intervals of the browser build")
