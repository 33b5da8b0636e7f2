# Soak: one simulator process plays whole games with a chaotic bot, and its resident
# memory must stay level from game to game. The sanitizer build runs it for reports, with
# room for the sanitizer's quarantine in the memory figure; the plain build for a level
# memory to the page. The long soak is a command of its own: see tests/soak/soak.py.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(MURKHOLLOW_SANITIZE)
  set(soak_slack_kib 8192)
else()
  set(soak_slack_kib 512)
endif()
add_test(NAME soak_games
  COMMAND ${Python3_EXECUTABLE} -W ignore ${CMAKE_CURRENT_LIST_DIR}/soak/soak.py
          $<TARGET_FILE:murkhollow-sim> ${PROJECT_SOURCE_DIR}/gfx 40 ${soak_slack_kib})
set_tests_properties(soak_games PROPERTIES TIMEOUT 600 LABELS "soak;sanitize")
