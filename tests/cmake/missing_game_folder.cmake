# Run with cmake -P: a folder GAME_FOLDERS lists that does not exist stops the configure.
get_filename_component(PROJECT_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
include(${PROJECT_SOURCE_DIR}/cmake/GameFolders.cmake)
games_check_folder(shell)
games_check_folder(no_such_game)
message(STATUS "not stopped")
