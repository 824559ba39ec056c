# Run by the build after a test program is linked (cmake -P): writes what CTest registers
# of it to OUT, one a line. Disabled suites and cases are left out.
#   cmake -DPROGRAM=<test program> -DOUT=<file> [-DSUITES=ON] -P gtest_cases.cmake
# Without SUITES: its cases, "<Suite>.<Case>" (each netns case runs in a namespace of its
# own). With SUITES: its suites, "<Suite> <number of cases>": a suite's cases run in one
# process, since starting a sanitized test program costs about as much as a small case.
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
set(suites "")
set(cases "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " +#.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
    set(name "${suite}.${CMAKE_MATCH_1}")
    if(NOT name MATCHES "(^|[./])DISABLED_")
      string(APPEND cases "${name}\n")
      if(NOT DEFINED count_${suite})
        list(APPEND suites "${suite}")
        set(count_${suite} 0)
      endif()
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endif()
endforeach()
if(SUITES)
  set(text "")
  foreach(s IN LISTS suites)
    string(APPEND text "${s} ${count_${s}}\n")
  endforeach()
else()
  set(text "${cases}")
endif()
file(WRITE "${OUT}.part" "${text}")
file(RENAME "${OUT}.part" "${OUT}")
