# The game's folders are layers, each one a static library that builds only on the ones
# below it. A layer's library sees the headers of its own folder through an include root
# of its own (a folder holding one link, to the source folder) and those of the layers
# below through the libraries it links; an include of a folder above is not found, so
# it fails to build.
#
# The table below is the one place the layers are declared. The build makes the
# libraries from it and writes it to layers.txt in the build folder, which the include
# check (tests/layers/include_layers.py) reads: a new layer, backend or program is one
# line here.
#
#   murkhollow_layer(<library> <folder> [BELOW <libraries>...] [NATIVE | WEB] [SOURCES <files>...])
#     <folder>/*.cpp (not its subfolders) as <library>, linked to the layers below.
#     NATIVE or WEB: built only in the desktop build or only in the browser build.
#     SOURCES: only these files of the folder, for a second library in a folder; the
#     folder's other library leaves them out.
#   murkhollow_entry(<file> BELOW <libraries>...)
#     A program's main file: kept out of its folder's library, it may also include the
#     layers it is linked with (the backend it picks).

set(MURKHOLLOW_LAYER_ROOTS ${PROJECT_BINARY_DIR}/layers)
set(MURKHOLLOW_LAYER_TABLE ${PROJECT_BINARY_DIR}/layers.txt)

function(murkhollow_layer library folder)
  cmake_parse_arguments(LAYER "NATIVE;WEB" "" "BELOW;SOURCES" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY MURKHOLLOW_LAYERS ${library})
  set_property(GLOBAL PROPERTY MURKHOLLOW_LAYER_${library}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY MURKHOLLOW_LAYER_${library}_BELOW ${LAYER_BELOW})
  set_property(GLOBAL PROPERTY MURKHOLLOW_LAYER_${library}_SOURCES ${LAYER_SOURCES})
  set(built TRUE)
  if((LAYER_NATIVE AND EMSCRIPTEN) OR (LAYER_WEB AND NOT EMSCRIPTEN))
    set(built FALSE)
  endif()
  set_property(GLOBAL PROPERTY MURKHOLLOW_LAYER_${library}_BUILT ${built})
  foreach(file IN LISTS LAYER_SOURCES)
    set_property(GLOBAL APPEND PROPERTY MURKHOLLOW_CLAIMED_SOURCES ${PROJECT_SOURCE_DIR}/${folder}/${file})
  endforeach()
endfunction()

function(murkhollow_entry file)
  cmake_parse_arguments(ENTRY "" "" "BELOW" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY MURKHOLLOW_ENTRIES ${file})
  set_property(GLOBAL PROPERTY MURKHOLLOW_ENTRY_${file}_BELOW ${ENTRY_BELOW})
  set_property(GLOBAL APPEND PROPERTY MURKHOLLOW_CLAIMED_SOURCES ${PROJECT_SOURCE_DIR}/${file})
endfunction()

# The folders of the given layer libraries, into <out>.
function(murkhollow_layer_folders out)
  set(folders "")
  foreach(library IN LISTS ARGN)
    get_property(folder GLOBAL PROPERTY MURKHOLLOW_LAYER_${library}_FOLDER)
    if(NOT folder)
      message(FATAL_ERROR "${library} is not a layer of cmake/layers.cmake")
    endif()
    list(APPEND folders ${folder})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Makes the libraries of the table and writes the table for the include check.
function(murkhollow_make_layers)
  get_property(layers GLOBAL PROPERTY MURKHOLLOW_LAYERS)
  get_property(claimed GLOBAL PROPERTY MURKHOLLOW_CLAIMED_SOURCES)
  set(table "# The layers of cmake/layers.cmake: layer FOLDER BELOW... / entry FILE BELOW...\n")
  foreach(library IN LISTS layers)
    get_property(folder GLOBAL PROPERTY MURKHOLLOW_LAYER_${library}_FOLDER)
    get_property(below GLOBAL PROPERTY MURKHOLLOW_LAYER_${library}_BELOW)
    get_property(listed GLOBAL PROPERTY MURKHOLLOW_LAYER_${library}_SOURCES)
    get_property(built GLOBAL PROPERTY MURKHOLLOW_LAYER_${library}_BUILT)
    murkhollow_layer_folders(below_folders ${below})
    string(JOIN " " line layer ${folder} ${below_folders})
    string(APPEND table "${line}\n")
    if(NOT built)
      continue()
    endif()
    if(listed)
      list(TRANSFORM listed PREPEND ${PROJECT_SOURCE_DIR}/${folder}/ OUTPUT_VARIABLE sources)
    else()
      file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
      if(claimed)
        list(REMOVE_ITEM sources ${claimed})
      endif()
    endif()
    set(root ${MURKHOLLOW_LAYER_ROOTS}/${library})
    get_filename_component(link_dir ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${link_dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    add_library(${library} STATIC ${sources})
    target_include_directories(${library} PUBLIC ${root})
    target_compile_options(${library} PRIVATE ${MURKHOLLOW_WARNINGS})
    target_link_libraries(${library} PUBLIC ${below})
  endforeach()
  get_property(entries GLOBAL PROPERTY MURKHOLLOW_ENTRIES)
  foreach(file IN LISTS entries)
    get_property(below GLOBAL PROPERTY MURKHOLLOW_ENTRY_${file}_BELOW)
    murkhollow_layer_folders(below_folders ${below})
    string(JOIN " " line entry ${file} ${below_folders})
    string(APPEND table "${line}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${MURKHOLLOW_LAYER_TABLE} CONTENT "${table}")
endfunction()

# The table, lowest layers first.
# The platform: the game-facing calls and what every backend shares. The headers of its
# backends sit below platform/ too, but their code is in libraries of their own, and
# only the programs that pick a backend link one.
murkhollow_layer(murkhollow_platform platform)
# Compression and checksums of the replay files, over zlib; the browser build has them
# from its backend (platform/web, over stb).
murkhollow_layer(murkhollow_zlib platform/zlib BELOW murkhollow_platform NATIVE)
# Picture decoding is a small library of its own, so that another build can bring
# another decoder.
murkhollow_layer(murkhollow_png platform/png BELOW murkhollow_platform NATIVE)
# The real backend: SDL2 window and input, OpenGL 1.1 drawing.
murkhollow_layer(murkhollow_sdl platform/sdl BELOW murkhollow_platform NATIVE)
# The headless backend: virtual clock, scripted input, recorded draw calls. The browser
# build has it too, for the simulator that checks its arithmetic against the desktop's.
murkhollow_layer(murkhollow_headless platform/headless BELOW murkhollow_platform)
# The browser backend, which also brings its picture decoder.
murkhollow_layer(murkhollow_web platform/web BELOW murkhollow_platform WEB)
murkhollow_layer(murkhollow_records records BELOW murkhollow_platform)
murkhollow_layer(murkhollow_frame frame BELOW murkhollow_records)
murkhollow_layer(murkhollow_playfield playfield BELOW murkhollow_frame)
murkhollow_layer(murkhollow_game game BELOW murkhollow_playfield)
murkhollow_layer(murkhollow_screens screens BELOW murkhollow_game)
murkhollow_layer(murkhollow_app app BELOW murkhollow_screens)
# The replay verifier: re-runs a recorded game on the headless backend. The simulator and
# the world table's server check replays with it.
murkhollow_layer(murkhollow_verify verify BELOW murkhollow_app murkhollow_headless)
# The simulator runs the game on the headless backend.
murkhollow_layer(murkhollow_sim sim BELOW murkhollow_verify)
# The world table's server: HTTP, storage and the worker processes that re-run runs.
murkhollow_layer(murkhollow_server server BELOW murkhollow_verify NATIVE)
# The programs' main files pick a backend.
murkhollow_entry(app/main.cpp BELOW murkhollow_app murkhollow_sdl)
murkhollow_entry(app/web_main.cpp BELOW murkhollow_app murkhollow_web)
murkhollow_entry(sim/sim_main.cpp BELOW murkhollow_sim)
murkhollow_entry(server/server_main.cpp BELOW murkhollow_server)
murkhollow_make_layers()

# What the libraries need beyond the layers below them.
if(NOT EMSCRIPTEN)
  target_link_libraries(murkhollow_zlib PRIVATE ZLIB::ZLIB)
  target_link_libraries(murkhollow_platform INTERFACE murkhollow_zlib)
  target_link_libraries(murkhollow_png PRIVATE PNG::PNG ZLIB::ZLIB)
  target_link_libraries(murkhollow_platform INTERFACE murkhollow_png)
  target_link_libraries(murkhollow_sdl PUBLIC PkgConfig::SDL2 OpenGL::GL)
  target_link_libraries(murkhollow_server PUBLIC Boost::headers PkgConfig::LIBPQ SQLite::SQLite3
    OpenSSL::Crypto Threads::Threads)
endif()
