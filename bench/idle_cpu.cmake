# CPU of the game on a still screen, hidden and in play, in a real window under Xvfb,
# beside a plain GL program drawing the still menu every frame:
# `cmake --build <dir> --target bench_idle_cpu`. A folder of another build in
# MURKHOLLOW_BENCH_OTHER_GAMES (murkhollow and gfx/ in it) is measured the same way after.
set(MURKHOLLOW_BENCH_OTHER_GAMES "" CACHE STRING "Build folders of other games for bench_idle_cpu to measure")
add_executable(murkhollow_still_gl ${CMAKE_CURRENT_LIST_DIR}/still_gl.cpp)
target_compile_options(murkhollow_still_gl PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow_still_gl PRIVATE murkhollow_sim murkhollow_sdl)

add_custom_target(bench_idle_cpu
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/idle_cpu.sh $<TARGET_FILE:murkhollow_still_gl> $<TARGET_FILE:close_request>
          ${PROJECT_BINARY_DIR} 10 ${MURKHOLLOW_BENCH_OTHER_GAMES}
  DEPENDS murkhollow_still_gl murkhollow close_request murkhollow_gfx
  USES_TERMINAL
  COMMENT "CPU of a still, a hidden and a played game in a real window under Xvfb")
