# The list of game folders: adding them, checking them, and the source of their registration calls.

# games_add_folders(<out-var> <folder>...): adds each game folder (relative to the source root)
# and sets <out-var> to their library targets (a folder's last name). A listed folder without its
# CMakeLists.txt or registration.cpp stops the configure.
function(games_add_folders out)
  set(targets)
  foreach(dir ${ARGN})
    games_check_folder(${dir})
    add_subdirectory(${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_BINARY_DIR}/${dir})
    get_filename_component(target ${dir} NAME)
    list(APPEND targets ${target})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(games_check_folder dir)
  foreach(file CMakeLists.txt registration.cpp)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${dir}/${file})
      message(FATAL_ERROR "GAME_FOLDERS lists '${dir}', but ${dir}/${file} does not exist")
    endif()
  endforeach()
endfunction()

# games_registrations(<out-var> <name> <folder>...): writes a source that defines
# app::RegisterGames(), calling each folder's registration in list order, and sets <out-var> to
# its path. Each executable that registers games compiles one, so the linker keeps every
# registration.
function(games_registrations out name)
  set(declarations "")
  set(calls "")
  foreach(dir ${ARGN})
    get_filename_component(id ${dir} NAME)
    string(APPEND declarations "void games_register_${id}(::shell::GameRegistration& r);\n")
    string(APPEND calls "    {\n        ::shell::GameRegistration r(\"${id}\");\n        games_register_${id}(r);\n    }\n")
  endforeach()
  set(path ${PROJECT_BINARY_DIR}/registrations/${name}.cpp)
  file(CONFIGURE OUTPUT ${path} CONTENT [[
// Written by CMake from the list of game folders: every folder's registration, in list order.
#include "app/scenes/scenes.h"
#include "shell/game_registration.h"

@declarations@
void app::RegisterGames() {
@calls@}
]] @ONLY)
  set(${out} ${path} PARENT_SCOPE)
endfunction()
