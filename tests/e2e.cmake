# End-to-end tests of the real backend and the game under Xvfb: a real window, a
# screenshot checked pixel by pixel, input sent with xdotool, and the close request.
find_package(X11 REQUIRED)

add_executable(murkhollow_backend_smoke ${CMAKE_CURRENT_LIST_DIR}/e2e/backend_smoke.cpp)
target_compile_options(murkhollow_backend_smoke PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(murkhollow_backend_smoke PRIVATE murkhollow_sdl)
target_include_directories(murkhollow_backend_smoke PRIVATE ${CMAKE_CURRENT_LIST_DIR})

add_executable(close_request ${CMAKE_CURRENT_LIST_DIR}/e2e/close_request.cpp)
target_compile_options(close_request PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(close_request PRIVATE X11::X11)
# Reads the playfield from a screenshot for the tests that play a whole game; they find it
# through the environment, which murkhollow_plays_games sets.
add_executable(playfield_probe ${CMAKE_CURRENT_LIST_DIR}/e2e/playfield_probe.cpp)
target_compile_options(playfield_probe PRIVATE ${MURKHOLLOW_WARNINGS})
function(murkhollow_plays_games)
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT PLAYFIELD_PROBE=$<TARGET_FILE:playfield_probe>)
endfunction()
# The probe on frames the game draws itself, the art previews.
if(TARGET murkhollow-artgen)
  add_test(NAME e2e_playfield_probe
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/playfield_probe_test.sh
            $<TARGET_FILE:playfield_probe> $<TARGET_FILE:murkhollow-artgen> ${PROJECT_SOURCE_DIR}/gfx)
  set_tests_properties(e2e_playfield_probe PROPERTIES TIMEOUT 120 LABELS e2e)
endif()

add_executable(cover_window ${CMAKE_CURRENT_LIST_DIR}/e2e/cover_window.cpp)
target_compile_options(cover_window PRIVATE ${MURKHOLLOW_WARNINGS})
target_link_libraries(cover_window PRIVATE X11::X11)

add_test(NAME e2e_backend
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/backend_test.sh
          $<TARGET_FILE:murkhollow_backend_smoke> $<TARGET_FILE:close_request>)
add_test(NAME e2e_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/window_test.sh
          ${PROJECT_BINARY_DIR}/murkhollow $<TARGET_FILE:close_request> $<TARGET_FILE:cover_window>)
add_test(NAME e2e_race_title
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/race_title_test.sh
          ${PROJECT_BINARY_DIR}/murkhollow $<TARGET_FILE:close_request>)
# Each starts an X server of its own on a free display; keep them off each other's toes
# on a small machine all the same.
set_tests_properties(e2e_backend e2e_window e2e_race_title PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE LABELS e2e)

# What the window's events mean for drawing, in the unit tests: SDL's event records only.
target_sources(murkhollow_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/sdl/window_change.cpp)
target_link_libraries(murkhollow_tests PRIVATE PkgConfig::SDL2)

# The command line (no window needed): help, version, wrong arguments, replays that cannot
# be watched.
add_test(NAME e2e_command_line
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/command_line_test.sh ${PROJECT_BINARY_DIR}/murkhollow
          ${PROJECT_SOURCE_DIR}/gfx)
set_tests_properties(e2e_command_line PROPERTIES TIMEOUT 60 LABELS e2e)
