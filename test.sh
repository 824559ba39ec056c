#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test with CTest. Then it builds the
# thread-heavy test executables with ThreadSanitizer in a build folder of their own
# (build-tsan) and runs their tests again; a reported race fails its test, and so the run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE= -DZENTO_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
(cd build-test && ctest --output-on-failure -j"$(nproc)")
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE= -DZENTO_TSAN=ON >/dev/null
cmake --build build-tsan -j"$(nproc)" --target zento_tsan_tests
(cd build-tsan && ctest -L tsan --output-on-failure -j"$(nproc)")
