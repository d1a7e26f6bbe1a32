# Runs the app headless on a script from a clean data folder with extra arguments (ARGS), then
# checks its log file: every EXPECT_LOG text must appear, no REJECT_LOG text may.
# cmake -DAPP=... -DSCRIPT=... -DWORK=... "-DARGS=a;b" "-DEXPECT_LOG=a;b" "-DREJECT_LOG=c" -P run_and_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${APP} --headless ${ARGS} --script ${SCRIPT} --data-dir ${WORK}/data --log-file ${WORK}/log.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "app exited with ${rc}\n${out}\n${err}")
endif()
file(READ ${WORK}/log.txt log)
foreach(text IN LISTS EXPECT_LOG)
  string(FIND "${log}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log has no '${text}'")
  endif()
endforeach()
foreach(text IN LISTS REJECT_LOG)
  string(FIND "${log}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the log has '${text}'")
  endif()
endforeach()
message(STATUS "checked ${SCRIPT}")
