# Runs a generator into an empty scratch directory and compares every file it writes,
# byte for byte, with the committed file of the same name.
#
# This file is two things: included, it defines murkhollow_add_generated_files_test for
# the test fragments; run with cmake -P, it is the comparing test itself, given
#   GENERATOR      the generator program (a built target's file, or a script of the tree)
#   INPUT          optional: an argument given before the output directory
#   WORK_DIR       the scratch directory, emptied first
#   COMMITTED_DIR  where the committed files are
#   MIN_FILES      fewer files written than this fails the test
#   HOW_TO_FIX     what to do when a file differs

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(MURKHOLLOW_COMPARE_GENERATED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
  # murkhollow_add_generated_files_test(NAME GENERATOR target-or-script [INPUT arg]
  #   [COMMITTED_DIR dir] MIN_FILES n HOW_TO_FIX text)
  # checks the generator's files against the committed ones (in gfx/ unless said otherwise).
  function(murkhollow_add_generated_files_test)
    cmake_parse_arguments(ARG "" "NAME;GENERATOR;INPUT;COMMITTED_DIR;MIN_FILES;HOW_TO_FIX" "" ${ARGN})
    if(TARGET ${ARG_GENERATOR})
      set(generator $<TARGET_FILE:${ARG_GENERATOR}>)
    else()
      set(generator ${ARG_GENERATOR})
    endif()
    if(NOT ARG_COMMITTED_DIR)
      set(ARG_COMMITTED_DIR ${PROJECT_SOURCE_DIR}/gfx)
    endif()
    add_test(NAME ${ARG_NAME}
      COMMAND ${CMAKE_COMMAND}
              -DGENERATOR=${generator}
              -DINPUT=${ARG_INPUT}
              -DWORK_DIR=${PROJECT_BINARY_DIR}/${ARG_NAME}
              -DCOMMITTED_DIR=${ARG_COMMITTED_DIR}
              -DMIN_FILES=${ARG_MIN_FILES}
              "-DHOW_TO_FIX=${ARG_HOW_TO_FIX}"
              -P ${MURKHOLLOW_COMPARE_GENERATED_SCRIPT})
  endfunction()
  return()
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${GENERATOR} ${INPUT} ${WORK_DIR} RESULT_VARIABLE status)
get_filename_component(generator_name ${GENERATOR} NAME)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "expected ${generator_name} to succeed, got exit status ${status}")
endif()
file(GLOB_RECURSE written RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
list(LENGTH written count)
if(count LESS MIN_FILES)
  message(FATAL_ERROR "expected at least ${MIN_FILES} files from ${generator_name}, got ${count}: ${written}")
endif()
get_filename_component(committed_name ${COMMITTED_DIR} NAME)
foreach(name ${written})
  if(NOT EXISTS ${COMMITTED_DIR}/${name})
    message(SEND_ERROR "expected ${committed_name}/${name} to be committed, but it is missing")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${name} ${COMMITTED_DIR}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "expected the generated ${WORK_DIR}/${name} to equal ${committed_name}/${name}, "
                       "but they differ: ${HOW_TO_FIX}")
  endif()
endforeach()
