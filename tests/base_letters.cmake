# The table of base letters that name entry uses, screens/base_letter_table.h, must be
# exactly what its generator makes from Unicode's data: the test generates it afresh and
# compares the two.
#
# This file is two things: the test fragment that tests/CMakeLists.txt includes, and,
# run with cmake -P, the test itself.

if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND ${PYTHON} ${GENERATOR} ${UNICODE_DATA} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "expected the generator to succeed, got exit status ${status}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${TABLE} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "expected the generated ${OUTPUT} to equal ${TABLE}, but they differ: "
                        "run tools/base_letters/make_base_letters.py and commit its output")
  endif()
  return()
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME base_letter_table_matches_unicode_data
  COMMAND ${CMAKE_COMMAND}
    -DPYTHON=${Python3_EXECUTABLE}
    -DGENERATOR=${PROJECT_SOURCE_DIR}/tools/base_letters/make_base_letters.py
    -DUNICODE_DATA=/usr/share/unicode/UnicodeData.txt
    -DTABLE=${PROJECT_SOURCE_DIR}/screens/base_letter_table.h
    -DOUTPUT=${PROJECT_BINARY_DIR}/base_letter_table.h
    -P ${CMAKE_CURRENT_LIST_FILE})
