# The bottle game as a player meets it, through the headless runner (from a clean data folder, the
# log file and the state dump checked), and in the window under Xvfb with a screenshot.
set(bottle_scripts ${CMAKE_CURRENT_SOURCE_DIR}/bottle/scripts)
function(bottle_script name)
  cmake_parse_arguments(ARG "" "" "EXPECT_LOG;EXPECT_DUMP;REJECT_LOG" ${ARGN})
  add_test(NAME bottle.${name}_script
    COMMAND ${CMAKE_COMMAND} -DAPP=$<TARGET_FILE:app> -DSCRIPT=${bottle_scripts}/${name}.txt
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/bottle-scripts/${name} "-DEXPECT_LOG=${ARG_EXPECT_LOG}"
      "-DEXPECT_DUMP=${ARG_EXPECT_DUMP}" "-DREJECT_LOG=${ARG_REJECT_LOG}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/run_and_check.cmake)
endfunction()
bottle_script(win_first_level
  EXPECT_LOG "Analytics: Game PlayBootle=Click" "Bottle was reached the finish point" "[GPC] FInish... isWon:True"
    "[UIM] GameControl listen change: MainMenu old:GameFinish"
  EXPECT_DUMP "\"text\": \"LEVEL COMPLETED!\"" "\"text\": \"3\""
  REJECT_LOG "\tError\t" "Bottle died")
bottle_script(crash_and_revive
  EXPECT_LOG "Bottle died" "Analytics: VideoRW Video=" "[UIM] GameControl listen change: GamePlay old:GameFinish"
    "[SecondChanceScreen::OnNoThanksBtnClick] No ads" "[UIM] GameControl listen change: MainMenu old:GameFinish"
  REJECT_LOG "\tError\t" "Bottle was reached the finish point")

set(bottle_window ${CMAKE_CURRENT_BINARY_DIR}/bottle-window)
add_test(NAME bottle.window_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${bottle_window})
set_tests_properties(bottle.window_clean PROPERTIES FIXTURES_SETUP bottle_window_clean)
add_test(NAME bottle.window_round_trip
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:app> --data-dir ${bottle_window}/data
    --script ${bottle_scripts}/window_round_trip.txt --screenshot ${bottle_window}/bottle.png)
set_tests_properties(bottle.window_round_trip PROPERTIES FIXTURES_REQUIRED bottle_window_clean
  FIXTURES_SETUP bottle_window_screenshot
  ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
add_test(NAME bottle.window_screenshot_check COMMAND engine_backend_tests --gtest_filter=Screenshot.*)
set_tests_properties(bottle.window_screenshot_check PROPERTIES FIXTURES_REQUIRED bottle_window_screenshot
  ENVIRONMENT "GAMES_SCREENSHOT=${bottle_window}/bottle.png;GAMES_SCREENSHOT_SIZE=540x960")
