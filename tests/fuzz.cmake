# Fuzzing the file readers with libFuzzer: the targets in tests/fuzz/ build with clang
# under ASan and UBSan in a project of their own (the game builds with g++), from the
# test fuzz_build, which every fuzz test needs. Each target then runs a fixed number of
# inputs, starting from the real files in tests/fuzz/corpus/<target>/ and the inputs of
# past findings in tests/fuzz/regressions/<target>/; inputs that find new paths go to the
# build tree, never into the committed corpus. No single allocation may exceed 256 MB:
# no file may make the game ask for more.
#
# A longer run by hand, after a ctest run has built the targets:
#   build/debug/fuzz/fuzz_png -max_total_time=600 /tmp/png-corpus tests/fuzz/corpus/png
#
# This file is two things: the test fragment that tests/CMakeLists.txt includes, and,
# run with cmake -P, the build of the fuzz targets.

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT CLANGXX)
    message(FATAL_ERROR "expected clang++-14 to build the fuzz targets; scripts/install-deps.sh test installs it")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FUZZ_SOURCE_DIR} -B ${FUZZ_BINARY_DIR}
            -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
    RESULT_VARIABLE status)
  if(status EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${FUZZ_BINARY_DIR} -j2 RESULT_VARIABLE status)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "expected the fuzz targets to build, got status ${status}")
  endif()
  # Where each target runs and keeps the inputs it finds.
  string(REPLACE "," ";" targets "${TARGETS}")
  foreach(target ${targets})
    file(MAKE_DIRECTORY ${FUZZ_BINARY_DIR}/work/${target}/new)
  endforeach()
  return()
endif()

# The fuzz targets carry their own sanitizers: the sanitizer build of the game needs no
# second copy of them.
if(MURKHOLLOW_SANITIZE)
  return()
endif()

# Runs per target: 30 to 60 s each on a 2-core machine with the rest of the suite
# running beside it; the time limit bounds a busier or slower machine.
set(MURKHOLLOW_FUZZ_RUNS
  highscore 150000
  font_metrics 600000
  text_to_int 2000000
  read_line 250000
  png 300000
  replay 200000)
set(fuzz_targets ${MURKHOLLOW_FUZZ_RUNS})
list(FILTER fuzz_targets EXCLUDE REGEX "^[0-9]+$")
list(JOIN fuzz_targets "," fuzz_targets)

find_program(MURKHOLLOW_CLANGXX NAMES clang++-14)
set(MURKHOLLOW_FUZZ_DIR ${PROJECT_BINARY_DIR}/fuzz)
add_test(NAME fuzz_build
  COMMAND ${CMAKE_COMMAND}
    -DCLANGXX=${MURKHOLLOW_CLANGXX}
    -DFUZZ_SOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/fuzz
    -DFUZZ_BINARY_DIR=${MURKHOLLOW_FUZZ_DIR}
    -DTARGETS=${fuzz_targets}
    -P ${CMAKE_CURRENT_LIST_FILE})
set_tests_properties(fuzz_build PROPERTIES FIXTURES_SETUP fuzz_targets LABELS fuzz TIMEOUT 900)

while(MURKHOLLOW_FUZZ_RUNS)
  list(POP_FRONT MURKHOLLOW_FUZZ_RUNS target runs)
  set(work ${MURKHOLLOW_FUZZ_DIR}/work/${target})
  set(seeds ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus/${target})
  if(IS_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/fuzz/regressions/${target})
    list(APPEND seeds ${CMAKE_CURRENT_LIST_DIR}/fuzz/regressions/${target})
  endif()
  add_test(NAME fuzz_${target}
    COMMAND ${CMAKE_COMMAND} -E chdir ${work}
      ${MURKHOLLOW_FUZZ_DIR}/fuzz_${target} -runs=${runs} -max_total_time=60 -malloc_limit_mb=256
      -print_final_stats=1 ${work}/new ${seeds})
  set_tests_properties(fuzz_${target} PROPERTIES FIXTURES_REQUIRED fuzz_targets LABELS fuzz TIMEOUT 300)
endwhile()
