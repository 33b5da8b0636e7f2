# The browser build (configured with emcmake): the game's code with the web backend,
# linked into murkhollow.js + .wasm + .data, and the page around them, in one folder.
set(CMAKE_EXECUTABLE_SUFFIX ".js")

file(GLOB_RECURSE MURKHOLLOW_WEB_SOURCES CONFIGURE_DEPENDS
  app/*.cpp game/*.cpp playfield/*.cpp screens/*.cpp records/*.cpp platform/*.cpp)
# Neither the desktop backend, nor the simulator with its headless backend, nor libpng.
list(FILTER MURKHOLLOW_WEB_SOURCES EXCLUDE REGEX "/platform/(sdl|headless)/")
list(FILTER MURKHOLLOW_WEB_SOURCES EXCLUDE REGEX "/platform/png_decode\\.cpp$")
list(FILTER MURKHOLLOW_WEB_SOURCES EXCLUDE REGEX "/app/(main|sim_main|sim_session|sim_state_json|json_writer)\\.cpp$")

add_executable(murkhollow ${MURKHOLLOW_WEB_SOURCES})
target_include_directories(murkhollow PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_include_directories(murkhollow SYSTEM PRIVATE /usr/include/stb)
# Start-up failures are exceptions, which Emscripten leaves out unless asked.
target_compile_options(murkhollow PRIVATE ${MURKHOLLOW_WARNINGS} -fexceptions)
target_link_options(murkhollow PRIVATE
  -fexceptions
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -lidbfs.js
  "--preload-file=${CMAKE_CURRENT_SOURCE_DIR}/gfx@/murkhollow/gfx"
  # The page shows the icon as its favicon; the game does without the window icon.
  "--exclude-file=*/gfx/icon*")

# The page's folder: the program, its data, the page and its icon, nothing else.
set(MURKHOLLOW_WEB_DIR ${CMAKE_CURRENT_BINARY_DIR}/page CACHE PATH "Where the page is put together")
add_custom_command(TARGET murkhollow POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MURKHOLLOW_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy murkhollow.js murkhollow.wasm murkhollow.data
          ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/index.html ${MURKHOLLOW_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/gfx/icons/32.png ${MURKHOLLOW_WEB_DIR}/icon.png
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Putting the page together in ${MURKHOLLOW_WEB_DIR}")
