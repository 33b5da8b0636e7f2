# The committed pictures of gfx/ (all but the font) must be exactly what
# murkhollow-artgen draws: the test draws them afresh into a scratch directory and
# compares every file byte for byte. A second test composes a preview game frame from
# the committed pictures, so that the preview tool keeps working.
#
# This file is two things: the test fragment that tests/CMakeLists.txt includes, and,
# run with cmake -P, the comparing test itself.

if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${WORK_DIR})
  execute_process(COMMAND ${ARTGEN} ${WORK_DIR} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "expected murkhollow-artgen to succeed, got exit status ${status}")
  endif()
  file(GLOB_RECURSE drawn RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
  list(LENGTH drawn count)
  if(count LESS 24)
    message(FATAL_ERROR "expected at least 24 pictures from murkhollow-artgen, got ${count}: ${drawn}")
  endif()
  foreach(name ${drawn})
    if(NOT EXISTS ${GFX_DIR}/${name})
      message(SEND_ERROR "expected gfx/${name} to be committed, but it is missing")
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${name} ${GFX_DIR}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
      message(SEND_ERROR "expected the drawn ${WORK_DIR}/${name} to equal gfx/${name}, but they differ: "
                         "run murkhollow-artgen gfx and commit the result")
    endif()
  endforeach()
  return()
endif()

if(TARGET murkhollow-artgen)
  add_test(NAME art_generator_reproduces_committed_pictures
    COMMAND ${CMAKE_COMMAND}
            -DARTGEN=$<TARGET_FILE:murkhollow-artgen>
            -DGFX_DIR=${PROJECT_SOURCE_DIR}/gfx
            -DWORK_DIR=${PROJECT_BINARY_DIR}/art-check
            -P ${CMAKE_CURRENT_LIST_FILE})
  add_test(NAME art_preview_composes_a_game_frame
    COMMAND murkhollow-artgen --preview ${PROJECT_SOURCE_DIR}/gfx ${PROJECT_BINARY_DIR}/art-preview.png play)
  set_tests_properties(art_generator_reproduces_committed_pictures PROPERTIES TIMEOUT 120 LABELS art)
  set_tests_properties(art_preview_composes_a_game_frame PROPERTIES TIMEOUT 60 LABELS art)
endif()
