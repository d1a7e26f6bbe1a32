# The snake through the runner, each script from a clean data folder under a fixed seed with the
# wall clocks pinned to the frames, then its log file and dump checked by SnakeScript.*; and once
# in the window under Xvfb, its last frame checked as the start-up one is.
set(snake_scripts ${CMAKE_CURRENT_SOURCE_DIR}/snake/scripts)
foreach(script continue_by_video countdown_restart)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/script-data/snake_${script})
  add_test(NAME snake.${script}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir})
  set_tests_properties(snake.${script}_clean PROPERTIES FIXTURES_SETUP snake_${script}_clean)
  add_test(NAME snake.${script}_script COMMAND app --headless --pin-clocks --seed 3 --data-dir ${dir}
    --log-file ${dir}/log.txt --dump ${dir}/dump.json --script ${snake_scripts}/${script}.txt)
  set_tests_properties(snake.${script}_script PROPERTIES FIXTURES_REQUIRED snake_${script}_clean
    FIXTURES_SETUP snake_${script})
  add_test(NAME snake.${script}_check COMMAND snake_tests --gtest_filter=SnakeScript.*)
  set_tests_properties(snake.${script}_check PROPERTIES FIXTURES_REQUIRED snake_${script}
    ENVIRONMENT "GAMES_SNAKE_SCRIPT=${script};GAMES_SNAKE_LOG=${dir}/log.txt;GAMES_SNAKE_DUMP=${dir}/dump.json")
endforeach()

set(dir ${CMAKE_CURRENT_BINARY_DIR}/script-data/snake_window)
add_test(NAME snake.window_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir})
set_tests_properties(snake.window_clean PROPERTIES FIXTURES_SETUP snake_window_clean)
add_test(NAME snake.window_round_trip
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:app> --data-dir ${dir}/data
    --log-file ${dir}/log.txt --dump ${dir}/dump.json --screenshot ${dir}/snake.png
    --script ${snake_scripts}/window_round_trip.txt)
set_tests_properties(snake.window_round_trip PROPERTIES FIXTURES_REQUIRED snake_window_clean
  FIXTURES_SETUP snake_window
  ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
add_test(NAME snake.window_check COMMAND snake_tests --gtest_filter=SnakeScript.*)
set_tests_properties(snake.window_check PROPERTIES FIXTURES_REQUIRED snake_window
  ENVIRONMENT "GAMES_SNAKE_SCRIPT=window_round_trip;GAMES_SNAKE_LOG=${dir}/log.txt;GAMES_SNAKE_DUMP=${dir}/dump.json")
add_test(NAME snake.window_screenshot_check COMMAND engine_backend_tests --gtest_filter=Screenshot.*)
set_tests_properties(snake.window_screenshot_check PROPERTIES FIXTURES_REQUIRED snake_window
  ENVIRONMENT "GAMES_SCREENSHOT=${dir}/snake.png;GAMES_SCREENSHOT_SIZE=540x960")
