# The committed pictures of gfx/ (all but the font) must be exactly what
# murkhollow-artgen draws: the test draws them afresh into a scratch directory and
# compares every file byte for byte. A second test has the game draw a preview frame
# from the committed pictures, so that the preview tool keeps working.
if(TARGET murkhollow-artgen)
  include(${CMAKE_CURRENT_LIST_DIR}/support/compare_generated.cmake)
  murkhollow_add_generated_files_test(NAME art_generator_reproduces_committed_pictures
    GENERATOR murkhollow-artgen MIN_FILES 24 HOW_TO_FIX "run murkhollow-artgen gfx and commit the result")
  add_test(NAME art_preview_composes_a_game_frame
    COMMAND murkhollow-artgen --preview ${PROJECT_SOURCE_DIR}/gfx ${PROJECT_BINARY_DIR}/art-preview.png play)
  # A folder of pictures that is not there must not quietly preview the committed art.
  add_test(NAME art_preview_names_a_missing_picture_folder
    COMMAND murkhollow-artgen --preview ${PROJECT_BINARY_DIR}/no-such-gfx ${PROJECT_BINARY_DIR}/never.png play)
  set_tests_properties(art_preview_names_a_missing_picture_folder PROPERTIES LABELS art
    PASS_REGULAR_EXPRESSION "cannot gather the pictures of [^\n]*no-such-gfx")
  # The README's screenshots are what the game draws now (the screenshots target).
  add_test(NAME art_screenshots_match_the_game
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/art/screenshots_test.sh
            $<TARGET_FILE:murkhollow-artgen> ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots)
  set_tests_properties(art_generator_reproduces_committed_pictures art_screenshots_match_the_game PROPERTIES TIMEOUT 120 LABELS art)
  set_tests_properties(art_preview_composes_a_game_frame PROPERTIES TIMEOUT 60 LABELS art)
endif()
