# What every fuzz project of the tree shares. Each is a CMake project of its own, because
# libFuzzer needs clang++ and the rest of the tree is built with g++; scripts/run-fuzz
# configures it with clang++. Included after project(): C++20, ZENTO_TREE (the tree's
# root), and zento_fuzz_target(<name> <sources>...), the one target built with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, with the tree's root on its include path.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

get_filename_component(ZENTO_TREE ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

function(zento_fuzz_target name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${ZENTO_TREE})
  target_compile_options(${name} PRIVATE -Wall -Wextra -g -O1 -fno-omit-frame-pointer
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
