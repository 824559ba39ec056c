# Helpers every folder uses, so that a folder's CMakeLists.txt stays a few lines long.
#
# Three precompiled-header tiers: "core" (QtCore, QtNetwork, the standard library), "gui"
# (that plus QtGui, for the logic files of window folders, which must not reach widgets)
# and "widgets" (that plus the widget headers). A target takes its tier's header with
# REUSE_FROM, so all targets of a tier must share compile options and definitions:
# never add target_compile_definitions to a single target.

# ThreadSanitizer: Qt, glib and Firebird are not built with it, and what they read and
# write inside (their own allocations, their event file descriptors) is ordered by locks of
# their own the sanitizer cannot see, so only our own code's accesses are checked
# (ignore_noninstrumented_modules); hand-overs of ours through Qt are marked
# (platform/thread_handover.h). Some tests fork the multi-threaded test program and the child
# starts threads (a death test; Firebird in the backup and server tests): die_after_fork=0.
set(ZENTO_TSAN_OPTIONS
  "suppressions=${PROJECT_SOURCE_DIR}/scripts/tsan.supp:detect_deadlocks=0:ignore_noninstrumented_modules=1:die_after_fork=0")
set(ZENTO_TEST_ENV
  "LSAN_OPTIONS=use_tls=0:suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp"
  "UBSAN_OPTIONS=print_stacktrace=1"
  "TSAN_OPTIONS=${ZENTO_TSAN_OPTIONS}"
  "FIREBIRD=${CMAKE_BINARY_DIR}/bin/firebird"
  "QT_QPA_PLATFORM=offscreen"
  "ZENTO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
  "ZENTO_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
  # No test meets the computer's own lock folder (nor a station started by hand); a test
  # that starts a program gives it a lock folder of its own.
  "ZENTO_LOCK_FOLDER=${CMAKE_BINARY_DIR}/test-locks")

# The folders whose tests the ThreadSanitizer build runs (label "tsan"): the ones whose
# code runs threads of its own or hands work to the threads of lower folders (the SQL
# thread, the room connections, the encoder threads, the server check, the workstation's
# encoder threads, in its window tests too).
set(ZENTO_TSAN_FOLDERS platform database devicelink authgate mainwindow keycards wsserver pms people station workstation
  workstation_windows)

function(zento_tier_libs tier out)
  if(tier STREQUAL "widgets")
    # Print support (printers, the print dialog and preview) builds on the widgets.
    set(${out} Qt6::Core Qt6::Network Qt6::Gui Qt6::Widgets Qt6::PrintSupport PARENT_SCOPE)
  elseif(tier STREQUAL "gui")
    set(${out} Qt6::Core Qt6::Network Qt6::Gui PARENT_SCOPE)
  elseif(tier STREQUAL "core")
    set(${out} Qt6::Core Qt6::Network PARENT_SCOPE)
  else()
    message(FATAL_ERROR "unknown tier ${tier}")
  endif()
endfunction()

function(zento_use_pch target tier)
  target_precompile_headers(${target} REUSE_FROM zento_pch_${tier})
  zento_tier_libs(${tier} libs)
  target_link_libraries(${target} PUBLIC ${libs})
endfunction()

# A test program: its tier's header for tests, with the test compile options.
function(zento_use_test_pch target tier)
  if(ZENTO_TEST_COMPILE_OPTIONS)
    target_compile_options(${target} PRIVATE ${ZENTO_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${target} REUSE_FROM zento_pch_${tier}_tests)
    zento_tier_libs(${tier} libs)
    target_link_libraries(${target} PUBLIC ${libs})
  else()
    zento_use_pch(${target} ${tier})
  endif()
endfunction()

# zento_library(<name> <tier> [DEPENDS libs...] [DIRS subfolders...] [ONLY regex] [EXCEPT regex]
#               [FILES patterns...] [SKIP patterns...])
# A static library of every .cpp in the current folder, its services/ folder and the
# named subfolders; a main.cpp is a program entry and stays out. ONLY keeps the files
# whose path matches, EXCEPT drops them (a window folder's logic library and its widgets).
# Where one folder holds two libraries file by file, FILES names the files of one (glob
# patterns relative to the folder, in place of the folder's own files) and the other
# leaves the same list out with SKIP.
function(zento_library name tier)
  cmake_parse_arguments(ARG "" "ONLY;EXCEPT" "DEPENDS;DIRS;FILES;SKIP" ${ARGN})
  if(ARG_FILES)
    set(globs)
    foreach(pattern ${ARG_FILES})
      list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    endforeach()
  else()
    set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
      ${CMAKE_CURRENT_SOURCE_DIR}/services/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/services/*.h)
  endif()
  foreach(dir ${ARG_DIRS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(ARG_SKIP)
    set(skip_globs)
    foreach(pattern ${ARG_SKIP})
      list(APPEND skip_globs ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    endforeach()
    file(GLOB skipped CONFIGURE_DEPENDS ${skip_globs})
    if(skipped)
      list(REMOVE_ITEM srcs ${skipped})
    endif()
  endif()
  if(ARG_ONLY)
    list(FILTER srcs INCLUDE REGEX "${ARG_ONLY}")
  endif()
  if(ARG_EXCEPT)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCEPT}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  zento_use_pch(${name} ${tier})
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# zento_set_discovered_tests_property(<name> <property> <value>)
# Sets a property on every test that discovery finds in <name>_tests. The discovery script
# would split a list value at its semicolons, so this runs as a CTest include file of our
# own after it and walks the discovered names (<name>_tests_TESTS).
function(zento_set_discovered_tests_property name property value)
  string(MAKE_C_IDENTIFIER "${property}" id)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_${id}.cmake)
  file(WRITE ${file}
    "foreach(t IN LISTS ${name}_tests_TESTS)\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES ${property} [==[${value}]==])\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# zento_register_listed_tests(<target> <timeout> [NETNS])
# Registers the tests of the GoogleTest program <target> from the list the build writes
# once it is linked (gtest_cases.cmake; a listing runs no case, so it needs no namespace)
# and sets <target>_TESTS to their names for zento_set_discovered_tests_property.
# Each suite is one CTest test "<target>.<Suite>" that runs the suite's cases in one
# process, with <timeout> per case (at most 600 s for the suite, never less than <timeout>).
# NETNS: each case is a test "<target>.<Suite>.<Case>" of its own, run inside a network
# namespace of its own (scripts/netns), so that they run in parallel.
function(zento_register_listed_tests target timeout)
  cmake_parse_arguments(ARG "NETNS" "" "" ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.txt)
  if(ARG_NETNS)
    set(suites OFF)
  else()
    set(suites ON)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOUT=${list_file} -DSUITES=${suites}
      -P ${PROJECT_SOURCE_DIR}/cmake/gtest_cases.cmake
    BYPRODUCTS ${list_file}
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  if(ARG_NETNS)
    string(CONCAT register
      "    set(zento_test \"${target}.\${zento_line}\")\n"
      "    add_test(\"\${zento_test}\" \"${PROJECT_SOURCE_DIR}/scripts/netns\" \"$<TARGET_FILE:${target}>\" \"--gtest_filter=\${zento_line}\")\n"
      "    set_tests_properties(\"\${zento_test}\" PROPERTIES ENVIRONMENT [==[${ZENTO_TEST_ENV}]==] TIMEOUT ${timeout})\n")
  else()
    string(CONCAT register
      "    string(REGEX MATCH \"^([^ ]+) ([0-9]+)$\" zento_match \"\${zento_line}\")\n"
      "    set(zento_test \"${target}.\${CMAKE_MATCH_1}\")\n"
      "    math(EXPR zento_timeout \"${timeout} * \${CMAKE_MATCH_2}\")\n"
      "    if(zento_timeout GREATER 600)\n"
      "      set(zento_timeout 600)\n"
      "    endif()\n"
      "    if(zento_timeout LESS ${timeout})\n"
      "      set(zento_timeout ${timeout})\n"
      "    endif()\n"
      "    add_test(\"\${zento_test}\" \"$<TARGET_FILE:${target}>\" \"--gtest_filter=\${CMAKE_MATCH_1}.*\")\n"
      "    set_tests_properties(\"\${zento_test}\" PROPERTIES WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\" TIMEOUT \${zento_timeout})\n")
  endif()
  string(CONCAT include_text
    "if(EXISTS \"${list_file}\")\n"
    "  file(STRINGS \"${list_file}\" zento_lines)\n"
    "  set(${target}_TESTS)\n"
    "  foreach(zento_line IN LISTS zento_lines)\n"
    "${register}"
    "    list(APPEND ${target}_TESTS \"\${zento_test}\")\n"
    "  endforeach()\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT ${include_file} CONTENT "${include_text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# zento_tests(<name> <tier> DEPENDS libs... [TIMEOUT s])
# One GoogleTest executable of tests/*.cpp, <name>_tests, registered with CTest a suite a
# test (zento_register_listed_tests), with TIMEOUT seconds (60) per case.
# Tests in tests/netns/*.cpp form a second executable, <name>_netns_tests, whose cases are
# each a CTest test of its own ("<name>_netns_tests.<Suite>.<Case>"), run inside a network
# namespace of its own (scripts/netns), so that they run in parallel. Their properties are
# set with zento_set_discovered_tests_property(<name>_netns ...).
function(zento_tests name tier)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPENDS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(srcs)
    add_executable(${name}_tests ${srcs})
    zento_use_test_pch(${name}_tests ${tier})
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
    zento_register_listed_tests(${name}_tests ${ARG_TIMEOUT})
    zento_set_discovered_tests_property(${name} ENVIRONMENT "${ZENTO_TEST_ENV}")
    if(name IN_LIST ZENTO_TSAN_FOLDERS)
      zento_set_discovered_tests_property(${name} LABELS tsan)
    endif()
  endif()
  file(GLOB netns_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/netns/*.cpp)
  if(netns_srcs)
    set(target ${name}_netns_tests)
    add_executable(${target} ${netns_srcs})
    zento_use_test_pch(${target} ${tier})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
    zento_register_listed_tests(${target} ${ARG_TIMEOUT} NETNS)
  endif()
endfunction()

# Every program of the system (what run.sh builds): `cmake --build <build> --target zento_programs`.
add_custom_target(zento_programs)

# zento_program(<name> <tier> [BUILD_TOOL] SOURCES files... DEPENDS libs...)
# A BUILD_TOOL serves the build and its tests only and is no program of the system.
function(zento_program name tier)
  cmake_parse_arguments(ARG "BUILD_TOOL" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zento_use_pch(${name} ${tier})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  if(NOT ARG_BUILD_TOOL)
    add_dependencies(zento_programs ${name})
    # The Debian package installs what zento_programs makes (package/CMakeLists.txt).
    set_property(GLOBAL APPEND PROPERTY ZENTO_PROGRAMS ${name})
  endif()
endfunction()

# zento_fuzz_test(<test name> <target> [FOLDER <subfolder>])
# The libFuzzer target <target> of the folder's fuzz/ project (or of the named subfolder,
# where a folder has more than one): scripts/run-fuzz builds it with clang++ in a build
# folder of its own (g++ cannot build a fuzz target) and runs it for about 30 s from the
# project's seeds.hex. Skipped when clang++ or its sanitizer runtime is missing.
function(zento_fuzz_test name target)
  cmake_parse_arguments(ARG "" "FOLDER" "" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER fuzz)
  endif()
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/run-fuzz ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER} ${target}
      ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FOLDER}-build 30)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${ZENTO_TEST_ENV}" SKIP_RETURN_CODE 77 TIMEOUT 300)
endfunction()
