# The game's folders are layers, each one a static library that builds only on the ones
# below it. A layer's library sees the headers of its own folder through an include root
# of its own (a folder holding one link, to the source folder) and those of the layers
# below through the libraries it links; an include of a folder above is not found, so
# it fails to build. tests/layers/include_layers.py (a test) also checks the #include lines.

set(MURKHOLLOW_LAYER_ROOTS ${PROJECT_BINARY_DIR}/layers)

# murkhollow_layer(<library> <folder> [BELOW <libraries>...] [EXCLUDE <regex>])
# Builds <folder>/*.cpp (not its subfolders) into <library>, linked to the layers below.
function(murkhollow_layer library folder)
  cmake_parse_arguments(LAYER "" "EXCLUDE" "BELOW" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(LAYER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${LAYER_EXCLUDE}")
  endif()
  set(root ${MURKHOLLOW_LAYER_ROOTS}/${library})
  get_filename_component(link_dir ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${root})
  target_compile_options(${library} PRIVATE ${MURKHOLLOW_WARNINGS})
  target_link_libraries(${library} PUBLIC ${LAYER_BELOW})
endfunction()

# The platform: the game-facing calls and what every backend shares. The headers of its
# backends sit below platform/ too, but their code is in libraries of their own, and
# only the programs that pick a backend link one.
murkhollow_layer(murkhollow_platform platform)
# Compression and checksums of the replay files, over zlib; the browser build has them
# from its backend (platform/web, over stb).
if(NOT EMSCRIPTEN)
  murkhollow_layer(murkhollow_zlib platform/zlib BELOW murkhollow_platform)
  target_link_libraries(murkhollow_zlib PRIVATE ZLIB::ZLIB)
  target_link_libraries(murkhollow_platform INTERFACE murkhollow_zlib)
endif()
if(NOT EMSCRIPTEN)
  # Picture decoding is a small library of its own, so that another build can bring
  # another decoder.
  murkhollow_layer(murkhollow_png platform/png BELOW murkhollow_platform)
  target_link_libraries(murkhollow_png PRIVATE PNG::PNG ZLIB::ZLIB)
  target_link_libraries(murkhollow_platform INTERFACE murkhollow_png)
  # The real backend: SDL2 window and input, OpenGL 1.1 drawing.
  murkhollow_layer(murkhollow_sdl platform/sdl BELOW murkhollow_platform)
  target_link_libraries(murkhollow_sdl PUBLIC PkgConfig::SDL2 OpenGL::GL)
endif()
# The headless backend: virtual clock, scripted input, recorded draw calls. The browser
# build has it too, for the simulator that checks its arithmetic against the desktop's.
murkhollow_layer(murkhollow_headless platform/headless BELOW murkhollow_platform)

murkhollow_layer(murkhollow_records records BELOW murkhollow_platform)
murkhollow_layer(murkhollow_frame frame BELOW murkhollow_records)
murkhollow_layer(murkhollow_playfield playfield BELOW murkhollow_frame)
murkhollow_layer(murkhollow_game game BELOW murkhollow_playfield)
murkhollow_layer(murkhollow_screens screens BELOW murkhollow_game)
# The program entries (main.cpp, and web_main.cpp of the browser build) pick a backend.
murkhollow_layer(murkhollow_app app BELOW murkhollow_screens EXCLUDE "/(web_)?main\\.cpp$")
# The replay verifier is a library of its own in sim/, for the simulator and for
# programs above the game (a server) that check replays.
murkhollow_layer(murkhollow_verify sim BELOW murkhollow_app murkhollow_headless
  EXCLUDE "/(sim_main|sim_session|sim_state_json)\\.cpp$")
murkhollow_layer(murkhollow_sim sim BELOW murkhollow_verify EXCLUDE "/(sim_main|replay_verify|json_writer)\\.cpp$")
