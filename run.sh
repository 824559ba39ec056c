#!/usr/bin/env bash
# Installs what is missing, builds every program optimised (the main station, authgate and
# whatever else the build makes) and starts the main station ZENTO_CS with its default
# database folder. Arguments are passed to the program.
# On a development machine start it only inside a network namespace:
#   scripts/netns ./run.sh
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-run -j"$(nproc)" --target zento_programs
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec build-run/bin/ZENTO_CS "$@"
