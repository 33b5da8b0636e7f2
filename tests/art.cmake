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
  # The README's menu screenshot comes from this scene (the screenshots target).
  add_test(NAME art_preview_composes_the_menu
    COMMAND murkhollow-artgen --preview ${PROJECT_SOURCE_DIR}/gfx ${PROJECT_BINARY_DIR}/menu-preview.png menu)
  # A folder of pictures that is not there must not quietly preview the committed art.
  add_test(NAME art_preview_names_a_missing_picture_folder
    COMMAND murkhollow-artgen --preview ${PROJECT_BINARY_DIR}/no-such-gfx ${PROJECT_BINARY_DIR}/never.png play)
  set_tests_properties(art_preview_names_a_missing_picture_folder PROPERTIES LABELS art
    PASS_REGULAR_EXPRESSION "cannot gather the pictures of [^\n]*no-such-gfx")
  set_tests_properties(art_generator_reproduces_committed_pictures PROPERTIES TIMEOUT 120 LABELS art)
  set_tests_properties(art_preview_composes_a_game_frame art_preview_composes_the_menu PROPERTIES TIMEOUT 60 LABELS art)
endif()
