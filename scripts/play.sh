#!/usr/bin/env bash
# Installs what is missing, builds the game and the archive tool qzdpack
# (optimised, with debug info) and starts the game with any arguments given.
# Run it from the folder that holds the game's data archive "data.qzd".
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"

bash "$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKRELSTORM_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target krelstorm qzdpack

exec "$build/bin/krelstorm" "$@"
