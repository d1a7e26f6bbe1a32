# The runner's track test scene through the headless runner and in the window under Xvfb.
set(runner_scripts ${CMAKE_CURRENT_SOURCE_DIR}/runner/scripts)
set(runner_check ${CMAKE_CURRENT_SOURCE_DIR}/cmake/run_and_check.cmake)
function(runner_script name)
  cmake_parse_arguments(ARG "" "" "EXPECT_LOG;REJECT_LOG" ${ARGN})
  add_test(NAME runner.${name}_script
    COMMAND ${CMAKE_COMMAND} -DAPP=$<TARGET_FILE:app> -DSCRIPT=${runner_scripts}/${name}.txt
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/runner-scripts/${name} "-DEXPECT_LOG=${ARG_EXPECT_LOG}"
      "-DREJECT_LOG=${ARG_REJECT_LOG}" "-DARGS=--scene;RunnerTrackTest"
      -P ${runner_check})
endfunction()
runner_script(run_every_stage EXPECT_LOG "Track test: Obstacle33 done" "Track test: Final Stage done" "Track test: the racer dances"
  REJECT_LOG "\tError\t")
runner_script(fail_and_respawn EXPECT_LOG "Track test: the racer failed on Obstacle2"
  "Track test: the racer respawned at the start of Obstacle2")

set(runner_window ${CMAKE_CURRENT_BINARY_DIR}/runner-window)
add_test(NAME runner.window_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${runner_window})
set_tests_properties(runner.window_clean PROPERTIES FIXTURES_SETUP runner_window_clean)
add_test(NAME runner.window_round_trip
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:app> --scene RunnerTrackTest
    --data-dir ${runner_window}/data --script ${runner_scripts}/window_round_trip.txt --screenshot ${runner_window}/track.png)
set_tests_properties(runner.window_round_trip PROPERTIES FIXTURES_REQUIRED runner_window_clean
  FIXTURES_SETUP runner_window_screenshot
  ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
add_test(NAME runner.window_screenshot_check COMMAND engine_backend_tests --gtest_filter=Screenshot.*)
set_tests_properties(runner.window_screenshot_check PROPERTIES FIXTURES_REQUIRED runner_window_screenshot
  ENVIRONMENT "GAMES_SCREENSHOT=${runner_window}/track.png;GAMES_SCREENSHOT_SIZE=540x960")

# The race from the hub, with the runner's wall clocks pinned.
function(runner_race_script name)
  cmake_parse_arguments(ARG "" "" "EXPECT_LOG;REJECT_LOG" ${ARGN})
  add_test(NAME runner.${name}_script
    COMMAND ${CMAKE_COMMAND} -DAPP=$<TARGET_FILE:app> -DSCRIPT=${runner_scripts}/${name}.txt
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/runner-scripts/${name} "-DEXPECT_LOG=${ARG_EXPECT_LOG}"
      "-DREJECT_LOG=${ARG_REJECT_LOG}" "-DARGS=--pin-clocks" -P ${runner_check})
endfunction()
runner_race_script(win_first_season EXPECT_LOG "processing 2" "processing 3" "Race result: rank 1, Season Completed"
  "Analytics: Dashmere CompleteSeason=2" "current level: 102" REJECT_LOG "\tError\t")
runner_race_script(lose_and_retry EXPECT_LOG "Race result: rank 2, Eliminated" "Analytics: Dashmere TryAgain=1"
  REJECT_LOG "\tError\t")
