# The block-lighting game as a player meets it, through the headless runner: each script runs from
# a clean data folder, then its log file and state dump are checked (the maze painter's checker).
set(lumora_scripts ${CMAKE_CURRENT_LIST_DIR}/scripts)
# PREPARE names an SQL file of the scripts folder that seeds the stored keys (a later level).
function(lumora_script name)
  cmake_parse_arguments(ARG "" "PREPARE" "EXPECT_LOG;EXPECT_DUMP;REJECT_LOG;EXPECT_LOG_ONCE;EXPECT_LOG_ORDER;EXPECT_PREF;ARGS" ${ARGN})
  set(prepare)
  if(ARG_PREPARE)
    set(prepare -DPREPARE=${lumora_scripts}/${ARG_PREPARE})
  endif()
  add_test(NAME main_game.${name}_script
    COMMAND ${CMAKE_COMMAND} -DAPP=$<TARGET_FILE:app> -DSCRIPT=${lumora_scripts}/${name}.txt ${prepare}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/lumora-scripts/${name} "-DEXPECT_LOG=${ARG_EXPECT_LOG}"
      "-DEXPECT_DUMP=${ARG_EXPECT_DUMP}" "-DREJECT_LOG=${ARG_REJECT_LOG}" "-DEXPECT_LOG_ONCE=${ARG_EXPECT_LOG_ONCE}"
      "-DEXPECT_LOG_ORDER=${ARG_EXPECT_LOG_ORDER}" "-DEXPECT_PREF=${ARG_EXPECT_PREF}"
      "-DARGS=${ARG_ARGS}" -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/run_and_check.cmake)
endfunction()
lumora_script(win_first_level EXPECT_LOG "Win!!!!=2222" "lumora: level 2 started" EXPECT_DUMP "\"name\": \"MainMenu\""
  REJECT_LOG "\tError\t" "Player dead!")
lumora_script(fall_game_over EXPECT_LOG "Player dead!" "lumora: the revive offer is open" EXPECT_DUMP "\"text\": \"GAME OVER\""
  REJECT_LOG "\tError\t")
lumora_script(bomb_attractor_win PREPARE bomb_attractor_win.sql
  EXPECT_LOG "Play delayed explosion animation\tBomb" "Win!!!!=2222" EXPECT_DUMP "\"name\": \"MainMenu\""
  REJECT_LOG "\tError\t" "Player dead!" EXPECT_PREF "levelGlimva21=^10$")
# Two deaths, the first on spikes, and one revive offer only.
lumora_script(spikes_revive_game_over PREPARE spikes_revive_game_over.sql
  EXPECT_LOG "Analytics: VideoRW Video=AdsPrimary" "RV: 'Used revive' rv here!"
  EXPECT_LOG_ONCE "\tRevive offer\t" "RV: 'Used revive' rv here!" "Game over: Spikes" "Game over: falling"
  EXPECT_LOG_ORDER "Game over: Spikes" "Player dead!" "\tRevive offer\t" "RV: 'Used revive' rv here!" "Game over: falling"
    "Player dead!"
  EXPECT_DUMP "\"text\": \"GAME OVER\"" "\"text\": \"2/4\""
  REJECT_LOG "\tError\t" "Win!!!!=")
lumora_script(debug_boosters ARGS --debug-build EXPECT_LOG "Win!!!!=2222"
  REJECT_LOG "\tError\t")
# The hand-placed level of "LumoraTestLevel": death on the polygon's spiked edge, and a win across
# the block the black hole drains.
lumora_script(test_level_spiked_edge ARGS --scene LumoraTestLevel EXPECT_LOG "Player dead!"
  EXPECT_DUMP "\"activeScene\": \"LumoraTestLevel\"" REJECT_LOG "\tError\t" "Win!!!!=")
lumora_script(test_level_black_hole_win ARGS --scene LumoraTestLevel EXPECT_LOG "Win!!!!=2222"
  REJECT_LOG "\tError\t" "Player dead!")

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

# In the window under Xvfb through the level list: a level picked there and won with the mouse,
# the menu, the list again with the next level open, pause and home, the menu's back button to the
# hub, and in again to the list (the last frame, checked as the start-up one is).
add_test(NAME main_game.window_level_list
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:app> --data-dir ${lumora_window}/levels-data
    --log-file ${lumora_window}/levels-log.txt --script ${lumora_scripts}/window_level_list.txt
    --screenshot ${lumora_window}/lumora_levels.png)
set_tests_properties(main_game.window_level_list PROPERTIES FIXTURES_REQUIRED lumora_window_clean
  FIXTURES_SETUP lumora_levels_screenshot
  ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
add_test(NAME main_game.window_level_list_screenshot_check COMMAND engine_backend_tests --gtest_filter=Screenshot.*)
set_tests_properties(main_game.window_level_list_screenshot_check PROPERTIES
  FIXTURES_REQUIRED lumora_levels_screenshot
  ENVIRONMENT "GAMES_SCREENSHOT=${lumora_window}/lumora_levels.png;GAMES_SCREENSHOT_SIZE=540x960")
