# The block-lighting game as a player meets it, through the headless runner: each script runs from
# a clean data folder, then its log file and state dump are checked (the maze painter's checker).
set(lumora_scripts ${CMAKE_CURRENT_LIST_DIR}/scripts)
function(lumora_script name)
  cmake_parse_arguments(ARG "" "" "EXPECT_LOG;EXPECT_DUMP;REJECT_LOG" ${ARGN})
  add_test(NAME main_game.${name}_script
    COMMAND ${CMAKE_COMMAND} -DAPP=$<TARGET_FILE:app> -DSCRIPT=${lumora_scripts}/${name}.txt
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/lumora-scripts/${name} "-DEXPECT_LOG=${ARG_EXPECT_LOG}"
      "-DEXPECT_DUMP=${ARG_EXPECT_DUMP}" "-DREJECT_LOG=${ARG_REJECT_LOG}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/run_and_check.cmake)
endfunction()
lumora_script(win_first_level EXPECT_LOG "Win!!!!=2222" "lumora: level 2 started" EXPECT_DUMP "\"name\": \"MainMenu\""
  REJECT_LOG "\tError\t" "Player dead!")
lumora_script(fall_game_over EXPECT_LOG "Player dead!" "lumora: the revive offer is open" EXPECT_DUMP "\"text\": \"GAME OVER\""
  REJECT_LOG "\tError\t")

# In the window under Xvfb: entered from the hub (which switches layer 0's self-collisions off for
# the game), played with the mouse, left through the back button and entered again; the last frame
# is checked as the start-up one is.
set(lumora_window ${CMAKE_CURRENT_BINARY_DIR}/lumora-window)
add_test(NAME main_game.window_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${lumora_window})
set_tests_properties(main_game.window_clean PROPERTIES FIXTURES_SETUP lumora_window_clean)
add_test(NAME main_game.window_round_trip
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:app> --data-dir ${lumora_window}/data
    --log-file ${lumora_window}/log.txt --script ${lumora_scripts}/window_round_trip.txt
    --screenshot ${lumora_window}/lumora.png)
set_tests_properties(main_game.window_round_trip PROPERTIES FIXTURES_REQUIRED lumora_window_clean
  FIXTURES_SETUP lumora_window_screenshot
  ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
add_test(NAME main_game.window_screenshot_check COMMAND engine_backend_tests --gtest_filter=Screenshot.*)
set_tests_properties(main_game.window_screenshot_check PROPERTIES FIXTURES_REQUIRED lumora_window_screenshot
  ENVIRONMENT "GAMES_SCREENSHOT=${lumora_window}/lumora.png;GAMES_SCREENSHOT_SIZE=540x960")
