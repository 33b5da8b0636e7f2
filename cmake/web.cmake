# The browser build (configured with emcmake): the game's layers on the web backend,
# linked into murkhollow.js + .wasm + .data, and the page around them, in one folder.
set(CMAKE_EXECUTABLE_SUFFIX ".js")
# Start-up failures are exceptions, which Emscripten leaves out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include(cmake/layers.cmake)

# The web backend's picture decoder is stb_image from libstb-dev.
target_include_directories(murkhollow_web SYSTEM PRIVATE /usr/include/stb)
target_link_libraries(murkhollow_platform INTERFACE murkhollow_web)

add_executable(murkhollow app/web_main.cpp)
target_compile_options(murkhollow PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow PRIVATE murkhollow_app murkhollow_web)
target_link_options(murkhollow PRIVATE
  # The frame loop blocks as on the desktop: the timer's wait sleeps through Asyncify.
  # Against a loop called back on each animation frame, this keeps the game's 16 ms
  # frames exact (the callback ran them at the display's pace, 19-23 ms in software
  # WebGL) for 84 KB more of WebAssembly (21 KB compressed).
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -lidbfs.js
  "--preload-file=${CMAKE_CURRENT_SOURCE_DIR}/gfx@/murkhollow/gfx"
  # The page shows the icon as its favicon; the game does without the window icon.
  "--exclude-file=*/gfx/icon*")

# The simulator built by the browser's compiler with the browser's C library, run by node
# on the real file system: a test plays one game through it and through the desktop's
# simulator and compares every frame. Built beside the page, not into it.
add_executable(murkhollow-sim-node sim/sim_main.cpp)
target_compile_options(murkhollow-sim-node PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow-sim-node PRIVATE murkhollow_sim)
# One file: this Emscripten would fetch a separate .wasm with node's fetch, which takes
# no file paths.
target_link_options(murkhollow-sim-node PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1)

# The page's folder: the program, its data, the page with its scripts (loading, world
# panel, replay files) and its icon, nothing else.
set(MURKHOLLOW_WEB_DIR ${CMAKE_CURRENT_BINARY_DIR}/page CACHE PATH "Where the page is put together")
set(MURKHOLLOW_PAGE_FILES index.html page_loading.js world_panel.js world_files.js replay_share.js replay_header.js
  page_race.js)
list(TRANSFORM MURKHOLLOW_PAGE_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/)
add_custom_command(TARGET murkhollow POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MURKHOLLOW_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy murkhollow.js murkhollow.wasm murkhollow.data ${MURKHOLLOW_PAGE_FILES}
          ${MURKHOLLOW_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/gfx/icons/32.png ${MURKHOLLOW_WEB_DIR}/icon.png
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Putting the page together in ${MURKHOLLOW_WEB_DIR}")
# A change of the page's own files puts the page together again.
set_property(TARGET murkhollow APPEND PROPERTY LINK_DEPENDS ${MURKHOLLOW_PAGE_FILES})

# For the browser tests: a page whose tabs hold the highscore table as the game does and
# enter results when the test asks, so that two tabs save without playing two games.
if(MURKHOLLOW_TESTS)
  add_executable(murkhollow-table-tabs tests/web/table_tabs.cpp)
  target_compile_options(murkhollow-table-tabs PRIVATE ${MURKHOLLOW_WARNINGS})
  target_link_libraries(murkhollow-table-tabs PRIVATE murkhollow_records murkhollow_web)
  target_link_options(murkhollow-table-tabs PRIVATE -sASYNCIFY -sENVIRONMENT=web -lidbfs.js)
  set_target_properties(murkhollow-table-tabs PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/table-tabs)
  add_custom_command(TARGET murkhollow-table-tabs POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/table_tabs.html
            ${CMAKE_CURRENT_BINARY_DIR}/table-tabs/index.html)
endif()
