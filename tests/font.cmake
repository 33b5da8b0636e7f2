# The committed font, gfx/font.png and gfx/font.dat, must be exactly what
# murkhollow-fontgen renders from the TrueType font: the test renders it afresh into a
# scratch directory and compares both files byte for byte.
# Only where the generator is built (MURKHOLLOW_TOOLS).
if(TARGET murkhollow-fontgen)
  include(${CMAKE_CURRENT_LIST_DIR}/support/compare_generated.cmake)
  murkhollow_add_generated_files_test(NAME font_asset_matches_generator
    GENERATOR murkhollow-fontgen INPUT ${MURKHOLLOW_FONT_TTF} MIN_FILES 2
    HOW_TO_FIX "rebuild the target murkhollow_font_asset and commit the font")
  # The font preview has the game draw its menu and game-over screens with a fresh font.
  add_test(NAME font_preview_draws_the_game_screens
    COMMAND murkhollow-fontgen --preview ${PROJECT_BINARY_DIR}/font-preview.png ${MURKHOLLOW_FONT_TTF}
            ${PROJECT_BINARY_DIR}/font-preview)
  set_tests_properties(font_preview_draws_the_game_screens PROPERTIES FIXTURES_REQUIRED font_preview_dir)
  add_test(NAME font_preview_dir_made COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/font-preview)
  set_tests_properties(font_preview_dir_made PROPERTIES FIXTURES_SETUP font_preview_dir)
endif()
