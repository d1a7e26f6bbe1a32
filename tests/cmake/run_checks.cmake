# What the run checks share: texts a file must or must not hold, and stored keys.

# Fails unless every text of EXPECT is in FILE and none of REJECT is; WHAT names it in the message.
function(check_texts file what expect reject)
  file(READ ${file} content)
  foreach(text IN LISTS expect)
    string(FIND "${content}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} has no '${text}'")
    endif()
  endforeach()
  foreach(text IN LISTS reject)
    string(FIND "${content}" "${text}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${what} has '${text}'")
    endif()
  endforeach()
endfunction()

# Fails unless each "key=regex" of PAIRS matches the value stored in the preference store DB.
function(check_prefs db pairs)
  foreach(pair IN LISTS pairs)
    string(FIND "${pair}" "=" eq)
    string(SUBSTRING "${pair}" 0 ${eq} key)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${pair}" ${from} -1 pattern)
    execute_process(COMMAND sqlite3 ${db} "SELECT value FROM prefs WHERE key = '${key}'"
                    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT value MATCHES "${pattern}")
      message(FATAL_ERROR "the stored ${key} is '${value}', not like '${pattern}'")
    endif()
  endforeach()
endfunction()
