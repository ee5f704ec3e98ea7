# Runs sumtext-table (TOOL) on CASES and compares its output with EXPECTED;
# then feeds it lines that are not arrays of two byte strings, each after a
# good line, and expects the good line's answer and the exit status 2.
execute_process(COMMAND ${TOOL} INPUT_FILE ${CASES} OUTPUT_VARIABLE output RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "status ${status}, output:\n${output}\nexpected:\n${expected}")
endif()

set(bad_lines
    "not json"
    "{\"text1\": \"1\"}"
    "[\"1\"]"
    "[\"1\", \"2\", \"3\"]"
    "[\"1\", 2]"
    "[\"\\u0100\", \"0\"]"
    "")
foreach(bad IN LISTS bad_lines)
    set(input ${CMAKE_CURRENT_BINARY_DIR}/sumtext-table-bad.jsonl)
    file(WRITE ${input} "[\"2\", \"3\"]\n${bad}\n[\"2\", \"3\"]\n")
    execute_process(COMMAND ${TOOL} INPUT_FILE ${input}
        OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 2 OR NOT output STREQUAL "{\"result\": \"    5.00\"}\n"
       OR NOT error MATCHES "line 2 is not an array")
        message(FATAL_ERROR "line '${bad}': status ${status}, output '${output}', error '${error}'")
    endif()
endforeach()
