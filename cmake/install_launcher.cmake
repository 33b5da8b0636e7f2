# Run by cmake --install after the game folder is in place: the launcher on the PATH and
# the desktop entry, both added to the install manifest so that the uninstall finds them.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# A relative symbolic link, so the launcher still works when the whole prefix moves; the
# game resolves its own path through it and finds its folder.
set(launcher "${root}/${MURKHOLLOW_BIN_DIR}/murkhollow")
file(RELATIVE_PATH target "${root}/${MURKHOLLOW_BIN_DIR}" "${root}/${MURKHOLLOW_GAME_DIR}/murkhollow")
message(STATUS "Installing: ${launcher} -> ${target}")
file(MAKE_DIRECTORY "${root}/${MURKHOLLOW_BIN_DIR}")
file(CREATE_LINK "${target}" "${launcher}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${launcher}")

# The entry starts the program in the game folder by its full path (as the system will
# see it, without DESTDIR), so it works whether or not the launcher's directory is on the
# PATH of the desktop session. The path is quoted as desktop entries quote arguments:
# ", `, $ and \ get a backslash; then, as in every string value, each backslash is
# doubled; and % is doubled so that it is no field code.
set(exec "${CMAKE_INSTALL_PREFIX}/${MURKHOLLOW_GAME_DIR}/murkhollow")
string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(MURKHOLLOW_EXEC "\"${exec}\"")
set(entry "${root}/${MURKHOLLOW_APPS_DIR}/murkhollow.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${MURKHOLLOW_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
