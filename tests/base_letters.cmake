# The table of base letters that name entry uses, screens/base_letter_table.h, must be
# exactly what its generator makes from Unicode's data: the test generates it afresh and
# compares the two.
include(${CMAKE_CURRENT_LIST_DIR}/support/compare_generated.cmake)
murkhollow_add_generated_files_test(NAME base_letter_table_matches_unicode_data
  GENERATOR ${PROJECT_SOURCE_DIR}/tools/base_letters/make_base_letters.py
  INPUT /usr/share/unicode/UnicodeData.txt
  COMMITTED_DIR ${PROJECT_SOURCE_DIR}/screens MIN_FILES 1
  HOW_TO_FIX "run tools/base_letters/make_base_letters.py /usr/share/unicode/UnicodeData.txt screens and commit the table")
