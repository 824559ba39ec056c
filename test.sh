#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE= -DZENTO_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)"
