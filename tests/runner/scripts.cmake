# The runner's track test scene through the headless runner and in the window under Xvfb.
set(runner_scripts ${CMAKE_CURRENT_SOURCE_DIR}/runner/scripts)
set(runner_check ${CMAKE_CURRENT_SOURCE_DIR}/cmake/run_and_check.cmake)
# ARGS are the app's options; PREPARE names an SQL file of the scripts folder that seeds the store.
function(runner_script name)
  cmake_parse_arguments(ARG "" "PREPARE" "ARGS;EXPECT_LOG;EXPECT_LOG_ORDER;EXPECT_DUMP;EXPECT_PREF;REJECT_LOG" ${ARGN})
  set(prepare)
  if(ARG_PREPARE)
    set(prepare -DPREPARE=${runner_scripts}/${ARG_PREPARE})
  endif()
  add_test(NAME runner.${name}_script
    COMMAND ${CMAKE_COMMAND} -DAPP=$<TARGET_FILE:app> -DSCRIPT=${runner_scripts}/${name}.txt ${prepare}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/runner-scripts/${name} "-DEXPECT_LOG=${ARG_EXPECT_LOG}"
      "-DEXPECT_LOG_ORDER=${ARG_EXPECT_LOG_ORDER}" "-DEXPECT_DUMP=${ARG_EXPECT_DUMP}"
      "-DEXPECT_PREF=${ARG_EXPECT_PREF}" "-DREJECT_LOG=${ARG_REJECT_LOG}" "-DARGS=${ARG_ARGS}"
      -P ${runner_check})
endfunction()
runner_script(run_every_stage ARGS --scene RunnerTrackTest EXPECT_LOG "Track test: Obstacle33 done" "Track test: Final Stage done" "Track test: the racer dances"
  REJECT_LOG "\tError\t")
runner_script(fail_and_respawn ARGS --scene RunnerTrackTest EXPECT_LOG "Track test: the racer failed on Obstacle2"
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

# The race from the hub in the window, played with the mouse (the store, the tap, the hold, the
# result), and back to the hub.
add_test(NAME runner.race_window_round_trip
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:app> --pin-clocks --data-dir ${runner_window}/race-data
    --script ${runner_scripts}/race_window_round_trip.txt --log-file ${runner_window}/race-log.txt
    --screenshot ${runner_window}/race.png)
set_tests_properties(runner.race_window_round_trip PROPERTIES FIXTURES_REQUIRED runner_window_clean
  FIXTURES_SETUP runner_race_window_screenshot
  ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
add_test(NAME runner.race_window_screenshot_check COMMAND engine_backend_tests --gtest_filter=Screenshot.*)
set_tests_properties(runner.race_window_screenshot_check PROPERTIES FIXTURES_REQUIRED runner_race_window_screenshot
  ENVIRONMENT "GAMES_SCREENSHOT=${runner_window}/race.png;GAMES_SCREENSHOT_SIZE=540x960")
# What the run did: the shirt bought and worn, the race won, the season completed.
add_test(NAME runner.race_window_run_check COMMAND ${CMAKE_COMMAND} -DLOG=${runner_window}/race-log.txt
  -DDATA=${runner_window}/race-data
  "-DEXPECT_LOG=processing 2;Race result: rank 1, Season Completed;Analytics: Dashmere CompleteSeason=2"
  "-DEXPECT_PREF=PurchasedStoreItems_Shirt=^_1_$;StoreItemInUse_Shirt=^1$;GoldCount=^50$"
  -P ${CMAKE_CURRENT_SOURCE_DIR}/runner/window_run_check.cmake)
set_tests_properties(runner.race_window_run_check PROPERTIES FIXTURES_REQUIRED runner_race_window_screenshot)

# The race from the hub, with the runner's wall clocks pinned.
runner_script(win_first_season ARGS --pin-clocks EXPECT_LOG "processing 2" "processing 3" "Race result: rank 1, Season Completed"
  "Analytics: Dashmere CompleteSeason=2" "current level: 102" REJECT_LOG "\tError\t")
# The retry races again: a second start and a second result after the Try Again.
runner_script(lose_and_retry ARGS --pin-clocks EXPECT_LOG_ORDER "processing 2" "Race result: rank 2, Eliminated"
  "Analytics: Dashmere TryAgain=1" "processing 2" "processing 3" "Race result: rank 2, Eliminated"
  REJECT_LOG "\tError\t")

# The last race of season 3 from a seeded store, lost and retried: through the stand-in network's
# rewarded video, and with every network out of fill (linked assets with their own ad settings).
set(runner_no_video_assets ${CMAKE_CURRENT_BINARY_DIR}/runner-no-video-assets)
add_test(NAME runner.no_video_assets COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/assets
  -DOUT=${runner_no_video_assets} -P ${CMAKE_CURRENT_SOURCE_DIR}/runner/no_video_assets.cmake)
set_tests_properties(runner.no_video_assets PROPERTIES FIXTURES_SETUP runner_no_video_assets)
runner_script(later_stage_video_retry ARGS --pin-clocks PREPARE later_stage.sql
  EXPECT_LOG "Race result: rank 2, Eliminated"
  "Analytics: Dashmere TryAgain=3" "Analytics: VideoRW Video=" "Race result: rank 1, Season Completed"
  "Ai Mistake Rate = " REJECT_LOG "\tError\t")
runner_script(later_stage_no_video ARGS --pin-clocks --assets ${runner_no_video_assets} PREPARE later_stage.sql
  EXPECT_LOG "Race result: rank 2, Eliminated" "Analytics: Dashmere TryAgain=3"
  EXPECT_DUMP "\"text\": \"No Video available! Check Wifi\"" REJECT_LOG "\tError\t" "Analytics: VideoRW")
set_tests_properties(runner.later_stage_no_video_script PROPERTIES FIXTURES_REQUIRED runner_no_video_assets)

# The store from the hub: what a purchase leaves in the preference store.
runner_script(buy_in_store ARGS --pin-clocks EXPECT_PREF "GoldCount=^20$" "PurchasedStoreItems_Shirt=^_1_$"
  "StoreItemInUse_Shirt=^1$" REJECT_LOG "\tError\t")
