# The Debian package made by cpack from this build, installed with apt-get into a scratch
# root and played there under Xvfb. Uses the close-request tool of the e2e tests.
add_test(NAME package_deb
  COMMAND ${CMAKE_COMMAND} -E env CPACK=${CMAKE_CPACK_COMMAND}
          bash ${CMAKE_CURRENT_LIST_DIR}/package/package_test.sh
          ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/gfx ${PROJECT_VERSION} $<TARGET_FILE:close_request>)
set_tests_properties(package_deb PROPERTIES TIMEOUT 1500 RUN_SERIAL TRUE SKIP_RETURN_CODE 77 LABELS package)
murkhollow_plays_games(package_deb)
