# Whole games through the simulator, played by a bot that reads the game's state.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The game's numbers the bot needs (tests/sim/bot.py), written beside the simulator.
add_executable(murkhollow_game_numbers ${CMAKE_CURRENT_SOURCE_DIR}/sim/game_numbers.cpp)
target_compile_options(murkhollow_game_numbers PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow_game_numbers PRIVATE murkhollow_screens)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/game_numbers.json
  COMMAND murkhollow_game_numbers ${PROJECT_BINARY_DIR}/game_numbers.json
  DEPENDS murkhollow_game_numbers
  COMMENT "Writing the game's numbers for the simulator's bots"
  VERBATIM)
add_custom_target(murkhollow_game_numbers_json ALL DEPENDS ${PROJECT_BINARY_DIR}/game_numbers.json)
add_test(NAME sim_whole_games
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_games.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(sim_whole_games PROPERTIES TIMEOUT 300 LABELS "sim;sanitize")

# Replays: every game leaves one, --verify re-runs it to its time, tampering is caught,
# and replays/ holds the last game and one per table entry.
add_test(NAME sim_replays
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_replays.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(sim_replays PROPERTIES TIMEOUT 300 LABELS "sim;sanitize")

# Seeded random sessions with odd input (long frames, clock jumps, Escape and Enter at any
# moment, typing in bursts): every finished game's replay verifies to its time, every game
# left early as unfinished, every table entry's replay matches its entry. The benchmark
# bench_replay_sessions plays thousands.
add_test(NAME sim_replay_sessions
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/sim/random_sessions.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx 200)
set_tests_properties(sim_replay_sessions PROPERTIES TIMEOUT 3000 LABELS sim)

# The real games kept under tests/replays/ verify to their recorded times; another rules
# version is refused; files of layout 1 still read.
add_test(NAME sim_kept_replays
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_kept_replays.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(sim_kept_replays PROPERTIES TIMEOUT 300 LABELS "sim;sanitize")

# docs/simulator.md documents every command the simulator accepts, and no other.
add_test(NAME sim_protocol_documented
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_sim_doc.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR})
set_tests_properties(sim_protocol_documented PROPERTIES LABELS sim)

# Races: two ways of playing one race meet the same course, two races differ, and the
# codes the simulator takes.
add_test(NAME sim_races
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_SOURCE_DIR}/sim/test_races.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(sim_races PROPERTIES TIMEOUT 600 LABELS "sim;sanitize")
