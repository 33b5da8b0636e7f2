# Undoes the last cmake --install of a build: removes every file it put in place (listed
# in install_manifest.txt), then the directories it made, once they are empty. The
# player's highscore.dat is no installed file: it stays, and keeps the game folder.
#   cmake -DMANIFEST=<build>/install_manifest.txt
#         -DMADE_DIRS_FILE=<build>/install_made_dirs.txt -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing; cmake --install writes it.")
endif()

file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  # The launcher is a link: removed as a link, even when what it points to is gone.
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()

if(EXISTS "${MADE_DIRS_FILE}")
  file(STRINGS "${MADE_DIRS_FILE}" dirs)
  list(REMOVE_DUPLICATES dirs)
  # A path sorts after its parent: deepest first, so parents are empty by their turn.
  list(SORT dirs ORDER DESCENDING)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
      file(GLOB left "${dir}/*")
      if(NOT left)
        message(STATUS "Removing: ${dir}/")
        file(REMOVE_RECURSE "${dir}")
      endif()
    endif()
  endforeach()
  file(REMOVE "${MADE_DIRS_FILE}")
endif()
