# The committed font, gfx/font.png and gfx/font.dat, must be exactly what
# murkhollow-fontgen renders from the TrueType font: the test renders it afresh into a
# scratch directory and compares both files byte for byte.
#
# This file is two things: the test fragment that tests/CMakeLists.txt includes, and,
# run with cmake -P, the test itself.

if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR})
  execute_process(COMMAND ${FONTGEN} ${FONT_TTF} ${WORK_DIR} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "expected murkhollow-fontgen to succeed, got exit status ${status}")
  endif()
  foreach(name font.png font.dat)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${name} ${GFX_DIR}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
      message(SEND_ERROR "expected the rendered ${WORK_DIR}/${name} to equal gfx/${name}, but they "
                         "differ: rebuild the target murkhollow_font_asset and commit gfx/${name}")
    endif()
  endforeach()
  return()
endif()

# Only where the generator is built (MURKHOLLOW_TOOLS).
if(TARGET murkhollow-fontgen)
  add_test(NAME font_asset_matches_generator
    COMMAND ${CMAKE_COMMAND}
      -DFONTGEN=$<TARGET_FILE:murkhollow-fontgen>
      -DFONT_TTF=${MURKHOLLOW_FONT_TTF}
      -DGFX_DIR=${PROJECT_SOURCE_DIR}/gfx
      -DWORK_DIR=${PROJECT_BINARY_DIR}/font-check
      -P ${CMAKE_CURRENT_LIST_FILE})
endif()
