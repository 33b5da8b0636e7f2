# The project configures with every combination of MURKHOLLOW_TOOLS and MURKHOLLOW_TESTS
# (playing builds neither; the tests run without the generators too): each is configured
# afresh into a scratch directory, which catches a part that uses what another option
# leaves out.
#
# This file is two things: the test fragment that tests/CMakeLists.txt includes, and,
# run with cmake -P, the test itself.

if(CMAKE_SCRIPT_MODE_FILE)
  foreach(tools ON OFF)
    foreach(tests ON OFF)
      # Both on is the build this test runs in.
      if(tools AND tests)
        continue()
      endif()
      set(dir ${WORK_DIR}/tools-${tools}-tests-${tests})
      file(REMOVE_RECURSE ${dir})
      execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir}
                              -DMURKHOLLOW_TOOLS=${tools} -DMURKHOLLOW_TESTS=${tests}
                      RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
      if(NOT status EQUAL 0)
        message(SEND_ERROR "expected MURKHOLLOW_TOOLS=${tools} MURKHOLLOW_TESTS=${tests} to configure, "
                           "got exit status ${status}:\n${errors}")
      endif()
      file(REMOVE_RECURSE ${dir})
    endforeach()
  endforeach()
  return()
endif()

add_test(NAME build_options_configure
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK_DIR=${PROJECT_BINARY_DIR}/options-check
          -P ${CMAKE_CURRENT_LIST_FILE})
set_tests_properties(build_options_configure PROPERTIES TIMEOUT 300 LABELS build)
