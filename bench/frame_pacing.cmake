# Frame pacing of the real loop under Xvfb: `cmake --build <dir> --target bench_frame_pacing`.
add_executable(murkhollow_frame_pacing ${CMAKE_CURRENT_LIST_DIR}/frame_pacing.cpp)
target_compile_options(murkhollow_frame_pacing PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow_frame_pacing PRIVATE murkhollow_sdl)
target_include_directories(murkhollow_frame_pacing PRIVATE ${PROJECT_SOURCE_DIR}/tests)

add_custom_target(bench_frame_pacing
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/frame_pacing.sh $<TARGET_FILE:murkhollow_frame_pacing> 10
  DEPENDS murkhollow_frame_pacing
  USES_TERMINAL
  COMMENT "Frame pacing of the real loop under Xvfb, 10 seconds")
