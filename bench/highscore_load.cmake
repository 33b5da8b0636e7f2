# Loading broken highscore files of growing size: `cmake --build <dir> --target bench_highscore_load`.
add_executable(murkhollow_highscore_load ${CMAKE_CURRENT_LIST_DIR}/highscore_load.cpp)
target_compile_options(murkhollow_highscore_load PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow_highscore_load PRIVATE murkhollow_records)

add_custom_target(bench_highscore_load
  COMMAND $<TARGET_FILE:murkhollow_highscore_load> 256
  DEPENDS murkhollow_highscore_load
  USES_TERMINAL
  COMMENT "Loading highscore files of 1 to 256 MiB")
