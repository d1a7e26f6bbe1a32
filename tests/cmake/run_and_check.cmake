# Runs the app headless on a script from a clean data folder, then checks what the run left: every
# EXPECT_LOG text must be in its log file and every EXPECT_DUMP text in its state dump, no
# REJECT_LOG text may be in the log, each EXPECT_LOG_ONCE text must be in it exactly once, the
# EXPECT_LOG_ORDER texts must be in it in that order, and each EXPECT_PREF "key=regex" must match
# the stored value.
# ARGS are extra options for the app; PREPARE (SQL for the preference store) seeds the data folder.
# cmake -DAPP=... -DSCRIPT=... -DWORK=... ["-DARGS=a;b"] [-DPREPARE=file.sql] "-DEXPECT_LOG=a;b"
#       "-DEXPECT_DUMP=c" "-DREJECT_LOG=d" ["-DEXPECT_LOG_ONCE=e"] ["-DEXPECT_LOG_ORDER=f;g"]
#       "-DEXPECT_PREF=k=re;..."
#       -P run_and_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
if(PREPARE)
  execute_process(COMMAND sqlite3 ${WORK}/data/prefs.sqlite INPUT_FILE ${PREPARE} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot prepare the stored keys from ${PREPARE}")
  endif()
endif()
execute_process(COMMAND ${APP} --headless ${ARGS} --script ${SCRIPT} --data-dir ${WORK}/data
                        --log-file ${WORK}/log.txt --dump ${WORK}/dump.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "app exited with ${rc}\n${out}\n${err}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/run_checks.cmake)
check_texts(${WORK}/log.txt "the log" "${EXPECT_LOG}" "${REJECT_LOG}")
check_once(${WORK}/log.txt "the log" "${EXPECT_LOG_ONCE}")
check_order(${WORK}/log.txt "the log" "${EXPECT_LOG_ORDER}")
check_texts(${WORK}/dump.json "the dump" "${EXPECT_DUMP}" "")
check_prefs(${WORK}/data/prefs.sqlite "${EXPECT_PREF}")
message(STATUS "checked ${SCRIPT}")
