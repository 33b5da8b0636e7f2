# Replays: `cmake --build <dir> --target bench_replay` plays a two-minute game through the
# simulator, then prints its replay's size, the time to verify it and the recording's
# cost per frame.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_executable(murkhollow_replay_bench ${CMAKE_CURRENT_LIST_DIR}/replay_bench.cpp)
target_compile_options(murkhollow_replay_bench PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow_replay_bench PRIVATE murkhollow_verify)

add_custom_target(bench_replay
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/replay_game.py $<TARGET_FILE:murkhollow-sim>
          ${PROJECT_SOURCE_DIR}/gfx ${CMAKE_CURRENT_BINARY_DIR}/two_minutes.mhr
  COMMAND $<TARGET_FILE:murkhollow_replay_bench> ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/two_minutes.mhr
  DEPENDS murkhollow_replay_bench murkhollow-sim murkhollow_gfx murkhollow_game_numbers_json
  USES_TERMINAL
  COMMENT "A two-minute game's replay: size, verification, recording")

# Seeded random sessions with odd input (tests/sim/random_sessions.py), thousands of games:
# `cmake --build <dir> --target bench_replay_sessions` prints how many were checked.
set(MURKHOLLOW_SESSION_GAMES 2000 CACHE STRING "Games the random-session benchmark plays")
add_custom_target(bench_replay_sessions
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/sim/random_sessions.py $<TARGET_FILE:murkhollow-sim>
          ${PROJECT_SOURCE_DIR}/gfx ${MURKHOLLOW_SESSION_GAMES} 100000
  DEPENDS murkhollow-sim murkhollow_gfx murkhollow_game_numbers_json
  USES_TERMINAL
  COMMENT "Random sessions: every game's replay verifies")
