# The Debian package: the game installed for everyone on the machine with apt.
#   cmake --build build/release --target package      (murkhollow_<version>_amd64.deb)
# The program in the package is built apart from the one in the build folder: it finds
# its pictures in /usr/share/games/murkhollow (relative to /usr/games, so an unpacked
# package plays too) and keeps each player's highscores in their own data folder, since
# the system's folders belong to root. Its pieces belong to the install component "deb",
# which a plain cmake --install leaves out.

# Placeholders until the game has a home on the web and a maintainer's address.
set(MURKHOLLOW_HOMEPAGE "https://murkhollow.example.org" CACHE STRING "The game's web page, for the package and software centres")
set(MURKHOLLOW_PACKAGE_MAINTAINER "The Murkhollow developers <murkhollow@example.org>" CACHE STRING "Maintainer of the Debian package")
set(MURKHOLLOW_APP_ID org.example.murkhollow)  # the game's name in software centres: its web address reversed

set(MURKHOLLOW_PKG_FILES_DIR share/games/murkhollow)
set(MURKHOLLOW_PKG_DOC_DIR share/doc/murkhollow)
set(MURKHOLLOW_PKG_OUT ${PROJECT_BINARY_DIR}/package)

add_executable(murkhollow-packaged app/main.cpp)
target_compile_options(murkhollow-packaged PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow-packaged PRIVATE murkhollow_app murkhollow_sdl)
# A program in the system's folders gets its relocation table read-only before it runs.
target_link_options(murkhollow-packaged PRIVATE -Wl,-z,relro,-z,now)
target_compile_definitions(murkhollow-packaged PRIVATE
  MURKHOLLOW_FILES_DIR="../${MURKHOLLOW_PKG_FILES_DIR}" MURKHOLLOW_SCORES_IN_HOME=1
  MURKHOLLOW_VERSION="${PROJECT_VERSION}")
# Named as installed, in a folder of its own so it is not taken for the build's program.
set_target_properties(murkhollow-packaged PROPERTIES
  OUTPUT_NAME murkhollow RUNTIME_OUTPUT_DIRECTORY ${MURKHOLLOW_PKG_OUT}/bin)

# The text files: the release date in two spellings, the font's licence in the copyright
# file's layout (indented, empty lines as " .").
execute_process(COMMAND date -u -R -d ${MURKHOLLOW_RELEASE_DATE}
  OUTPUT_VARIABLE MURKHOLLOW_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${PROJECT_SOURCE_DIR}/gfx/font-LICENSE.txt font_lines)
set(MURKHOLLOW_FONT_LICENSE "")
foreach(line IN LISTS font_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND MURKHOLLOW_FONT_LICENSE " ${line}\n")
endforeach()
string(STRIP "${MURKHOLLOW_FONT_LICENSE}" MURKHOLLOW_FONT_LICENSE)
string(PREPEND MURKHOLLOW_FONT_LICENSE " ")
set(MURKHOLLOW_EXEC /usr/games/murkhollow)
configure_file(cmake/murkhollow.desktop.in ${MURKHOLLOW_PKG_OUT}/murkhollow.desktop @ONLY)
configure_file(packaging/murkhollow.metainfo.xml.in ${MURKHOLLOW_PKG_OUT}/${MURKHOLLOW_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/copyright.in ${MURKHOLLOW_PKG_OUT}/copyright @ONLY)
configure_file(packaging/murkhollow.6.in ${MURKHOLLOW_PKG_OUT}/murkhollow.6 @ONLY)
configure_file(packaging/changelog.in ${MURKHOLLOW_PKG_OUT}/changelog @ONLY)

# Manual pages and changelogs are kept compressed, without a time stamp in the gzip header.
set(gzipped "")
foreach(name murkhollow.6 changelog)
  add_custom_command(OUTPUT ${MURKHOLLOW_PKG_OUT}/${name}.gz
    COMMAND gzip -9nc ${MURKHOLLOW_PKG_OUT}/${name} > ${MURKHOLLOW_PKG_OUT}/${name}.gz
    DEPENDS ${MURKHOLLOW_PKG_OUT}/${name}
    VERBATIM)
  list(APPEND gzipped ${MURKHOLLOW_PKG_OUT}/${name}.gz)
endforeach()
add_custom_target(murkhollow_package_docs ALL DEPENDS ${gzipped})

set(deb COMPONENT deb EXCLUDE_FROM_ALL)
install(TARGETS murkhollow-packaged RUNTIME DESTINATION games ${deb})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/gfx/ DESTINATION ${MURKHOLLOW_PKG_FILES_DIR}/gfx ${deb}
  PATTERN icons EXCLUDE PATTERN font-LICENSE.txt EXCLUDE)  # the licence is in the copyright file
foreach(file ${MURKHOLLOW_ICON_FILES})
  get_filename_component(size ${file} NAME_WE)
  install(FILES ${file} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME murkhollow.png ${deb})
endforeach()
install(FILES ${MURKHOLLOW_PKG_OUT}/murkhollow.desktop DESTINATION share/applications ${deb})
install(FILES ${MURKHOLLOW_PKG_OUT}/${MURKHOLLOW_APP_ID}.metainfo.xml DESTINATION share/metainfo ${deb})
install(FILES ${MURKHOLLOW_PKG_OUT}/murkhollow.6.gz DESTINATION share/man/man6 ${deb})
install(FILES ${MURKHOLLOW_PKG_OUT}/copyright ${MURKHOLLOW_PKG_OUT}/changelog.gz DESTINATION ${MURKHOLLOW_PKG_DOC_DIR} ${deb})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME murkhollow)
set(CPACK_PACKAGE_VENDOR "The Murkhollow developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-driven monster time trial")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Monsters rise in the five lanes of a moonlit hollow, wave after wave. Click
them down before their helpers heal them, catch the tokens they drop, and
chain three tokens into a special. Ten waves, one clock: the ten best times
are kept with your name, for each player in their own home folder.")
set(CPACK_PACKAGE_CONTACT "${MURKHOLLOW_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MURKHOLLOW_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MURKHOLLOW_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program links comes from its libraries; SDL opens the system's libGL itself
# when it makes the window's GL context, so that one is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};murkhollow;deb;/")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
include(CPack)
