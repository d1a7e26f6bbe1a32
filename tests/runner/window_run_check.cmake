# Checks what a window run left: every EXPECT_LOG text must be in its log, and each EXPECT_PREF
# "key=regex" must match the value stored in its data folder.
# cmake -DLOG=file -DDATA=dir "-DEXPECT_LOG=a;b" "-DEXPECT_PREF=k=re;..." -P window_run_check.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/run_checks.cmake)
check_texts(${LOG} "the log ${LOG}" "${EXPECT_LOG}" "")
check_prefs(${DATA}/prefs.sqlite "${EXPECT_PREF}")
