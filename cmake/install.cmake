# Installing Murkhollow the way Linux games install: a game folder with the program and
# its gfx/ (the program finds them through its own path, and keeps highscore.dat there),
# a launcher on the PATH, a desktop entry and the icons. Per user unless told otherwise:
#   cmake --install build/release                    (into ~/.local)
#   cmake --build build/release --target uninstall
# A prefix given at configure time (-DCMAKE_INSTALL_PREFIX) or install time (--prefix) wins.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND NOT "$ENV{HOME}" STREQUAL "")
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Where cmake --install puts the game" FORCE)
endif()

# The layout below the prefix.
set(MURKHOLLOW_BIN_DIR bin)
set(MURKHOLLOW_GAME_DIR lib/murkhollow)
set(MURKHOLLOW_APPS_DIR share/applications)

# The icon theme gets every size the art generator draws, gfx/icons/<size>.png.
file(GLOB MURKHOLLOW_ICON_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/gfx/icons/*.png)
set(MURKHOLLOW_ICON_DIRS "")
foreach(file ${MURKHOLLOW_ICON_FILES})
  get_filename_component(size ${file} NAME_WE)
  list(APPEND MURKHOLLOW_ICON_DIRS share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Before anything is copied: note which directories this install makes, so that the
# uninstall removes them again (once empty) and no others.
set(MURKHOLLOW_MADE_DIRS_FILE ${PROJECT_BINARY_DIR}/install_made_dirs.txt)
install(CODE "
  set(MURKHOLLOW_MADE_DIRS_FILE \"${MURKHOLLOW_MADE_DIRS_FILE}\")
  set(MURKHOLLOW_DIRS \"${MURKHOLLOW_BIN_DIR};${MURKHOLLOW_GAME_DIR}/gfx;${MURKHOLLOW_APPS_DIR};${MURKHOLLOW_ICON_DIRS}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/install_note_dirs.cmake\")")

install(TARGETS murkhollow RUNTIME DESTINATION ${MURKHOLLOW_GAME_DIR})
# The icons go to the icon theme instead.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/gfx/ DESTINATION ${MURKHOLLOW_GAME_DIR}/gfx PATTERN icons EXCLUDE)
foreach(file ${MURKHOLLOW_ICON_FILES})
  get_filename_component(size ${file} NAME_WE)
  install(FILES ${file} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME murkhollow.png)
endforeach()

# The launcher and the desktop entry name the game folder under the prefix chosen when
# installing, so they are made then.
install(CODE "
  set(MURKHOLLOW_BIN_DIR \"${MURKHOLLOW_BIN_DIR}\")
  set(MURKHOLLOW_GAME_DIR \"${MURKHOLLOW_GAME_DIR}\")
  set(MURKHOLLOW_APPS_DIR \"${MURKHOLLOW_APPS_DIR}\")
  set(MURKHOLLOW_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/murkhollow.desktop.in\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/install_launcher.cmake\")")

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
          -DMADE_DIRS_FILE=${MURKHOLLOW_MADE_DIRS_FILE} -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
  COMMENT "Removing what the last cmake --install of this build put in place"
  VERBATIM)
