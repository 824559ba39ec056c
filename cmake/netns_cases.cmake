# Run by the build after a namespace test program is linked (cmake -P): writes the names of
# its cases, "<Suite>.<Case>" one a line, to OUT. Disabled cases are left out.
#   cmake -DPROGRAM=<test program> -DOUT=<file> -P netns_cases.cmake
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot list the cases of ${PROGRAM} (${result}):\n${errors}")
endif()
# A suite line ends with its dot, a case line is indented; either may carry a comment
# ("  # GetParam() = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REGEX REPLACE "\r?\n" ";" lines "${listing}")
set(suite "")
set(cases "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " +#.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
    set(name "${suite}.${CMAKE_MATCH_1}")
    if(NOT name MATCHES "(^|[./])DISABLED_")
      string(APPEND cases "${name}\n")
    endif()
  endif()
endforeach()
file(WRITE "${OUT}.part" "${cases}")
file(RENAME "${OUT}.part" "${OUT}")
