# The block-lighting game as a player meets it, through the headless runner: each script runs from
# a clean data folder, then its log file and state dump are checked (the maze painter's checker).
set(lumora_scripts ${CMAKE_CURRENT_LIST_DIR}/scripts)
function(lumora_script name)
  cmake_parse_arguments(ARG "" "" "EXPECT_LOG;EXPECT_DUMP;REJECT_LOG" ${ARGN})
  add_test(NAME main_game.${name}_script
    COMMAND ${CMAKE_COMMAND} -DAPP=$<TARGET_FILE:app> -DSCRIPT=${lumora_scripts}/${name}.txt
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/lumora-scripts/${name} "-DEXPECT_LOG=${ARG_EXPECT_LOG}"
      "-DEXPECT_DUMP=${ARG_EXPECT_DUMP}" "-DREJECT_LOG=${ARG_REJECT_LOG}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/maze_painter/scripts/run_and_check.cmake)
endfunction()
lumora_script(win_first_level EXPECT_LOG "Win!!!!=2222" "lumora: level 2 started" EXPECT_DUMP "\"name\": \"MainMenu\""
  REJECT_LOG "\tError\t" "Player dead!")
lumora_script(fall_game_over EXPECT_LOG "Player dead!" "lumora: the revive offer is open" EXPECT_DUMP "\"text\": \"GAME OVER\""
  REJECT_LOG "\tError\t")
