# Run by cmake --install before it copies anything: appends to MURKHOLLOW_MADE_DIRS_FILE
# each directory of MURKHOLLOW_DIRS (paths below the prefix), and each of their parents
# below the prefix, that does not exist yet.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(made "")
foreach(dir IN LISTS MURKHOLLOW_DIRS)
  set(path "${root}")
  string(REPLACE "/" ";" parts "${dir}")
  foreach(part IN LISTS parts)
    set(path "${path}/${part}")
    if(NOT IS_DIRECTORY "${path}")
      list(APPEND made "${path}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES made)
foreach(path IN LISTS made)
  file(APPEND "${MURKHOLLOW_MADE_DIRS_FILE}" "${path}\n")
endforeach()
