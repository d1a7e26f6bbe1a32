# The solitaire as a player meets it, through the headless runner: each script resumes a stored
# deal prepared in a clean data folder, then its log file, state dump and stored keys are checked.
set(solitaire_scripts ${CMAKE_CURRENT_SOURCE_DIR}/solitaire/scripts)
function(solitaire_script name)
  cmake_parse_arguments(ARG "" "PREPARE" "EXPECT_LOG;EXPECT_DUMP;REJECT_LOG;EXPECT_PREF" ${ARGN})
  add_test(NAME solitaire.${name}_script
    COMMAND ${CMAKE_COMMAND} -DAPP=$<TARGET_FILE:app> -DSCRIPT=${solitaire_scripts}/${name}.txt
      -DPREPARE=${solitaire_scripts}/${ARG_PREPARE} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/solitaire-scripts/${name}
      "-DEXPECT_LOG=${ARG_EXPECT_LOG}" "-DEXPECT_DUMP=${ARG_EXPECT_DUMP}" "-DREJECT_LOG=${ARG_REJECT_LOG}"
      "-DEXPECT_PREF=${ARG_EXPECT_PREF}" "-DARGS=--pin-clocks"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/run_and_check.cmake)
endfunction()
solitaire_script(win_near_the_end PREPARE near_the_end.sql
  EXPECT_LOG "Analytics: Game PlaySolite=Click" "solitaire: auto-finish offered"
  EXPECT_DUMP "\"activeScene\": \"MainMenu\""
  REJECT_LOG "\tError\t"
  EXPECT_PREF "USER_DATAKLONDIKE=^\\*\\+1-3-[0-9]+\\+1-0-0\\+0-0-0" "DATA_GAME_KLONDIKE=^1\\*" "LevelMax=^1$")
solitaire_script(lose_when_stuck PREPARE stuck.sql
  EXPECT_LOG "solitaire: lost"
  EXPECT_DUMP "\"text\": \"Move : 0\"" "\"text\": \"Time 00:00\""
  REJECT_LOG "\tError\t"
  EXPECT_PREF "DATA_GAME_KLONDIKE=^-1\\*.*\\*\\*0_1_2_3_4_5_6\\*0\\*0\\*")

# In the window under Xvfb: from the hub into a classic deal played with mouse clicks and a drag,
# home to the hub through the start-up chain and back into the same deal; the last frame is
# checked as the start-up one is.
set(solitaire_window ${CMAKE_CURRENT_BINARY_DIR}/solitaire-window)
add_test(NAME solitaire.window_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${solitaire_window})
set_tests_properties(solitaire.window_clean PROPERTIES FIXTURES_SETUP solitaire_window_clean)
add_test(NAME solitaire.window_round_trip
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:app> --seed 7 --data-dir ${solitaire_window}/data
    --script ${solitaire_scripts}/window_round_trip.txt --screenshot ${solitaire_window}/solitaire.png)
set_tests_properties(solitaire.window_round_trip PROPERTIES FIXTURES_REQUIRED solitaire_window_clean
  FIXTURES_SETUP solitaire_window_screenshot
  ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
add_test(NAME solitaire.window_screenshot_check COMMAND engine_backend_tests --gtest_filter=Screenshot.*)
set_tests_properties(solitaire.window_screenshot_check PROPERTIES FIXTURES_REQUIRED solitaire_window_screenshot
  ENVIRONMENT "GAMES_SCREENSHOT=${solitaire_window}/solitaire.png;GAMES_SCREENSHOT_SIZE=540x960")
