# Run with cmake -P: runs APP with ARGS ('|' between arguments) and a data folder of its own (DATA,
# emptied first unless KEEP_DATA), then checks the exit code (CODE) and, when given, patterns in
# standard error (STDERR) and standard output (STDOUT). NO_DISPLAY runs it with no display in the
# environment.
string(REPLACE "|" ";" args "${ARGS}")
if(NO_DISPLAY)
  unset(ENV{DISPLAY})
  unset(ENV{WAYLAND_DISPLAY})
  unset(ENV{SDL_VIDEODRIVER})
endif()
if(NOT KEEP_DATA)
  file(REMOVE_RECURSE ${DATA})
endif()
execute_process(COMMAND ${APP} --data-dir ${DATA} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "app ${args}\nexit code ${code}\nstandard error:\n${err}")
if(NOT code STREQUAL CODE)
  message(FATAL_ERROR "expected exit code ${CODE}; ${report}")
endif()
if(STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "standard error does not match '${STDERR}'; ${report}")
endif()
if(STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "standard output does not match '${STDOUT}'; ${report}\nstandard output:\n${out}")
endif()
