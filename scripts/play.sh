#!/usr/bin/env bash
# Installs what is missing, builds the game, the archive tool qzdpack and
# the content generator (optimised, with debug info) and starts the game
# with any arguments given. The game reads its data archive "data.qzd" from
# the folder it is started in: started from a folder that holds one, it
# plays that; otherwise it plays the content the generator makes, in
# build/release/game/ (made again whenever the generator is newer).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"

bash "$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKRELSTORM_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target krelstorm qzdpack samplecontent

if [ ! -f data.qzd ]; then
  game="$build/game"
  if [ ! -f "$game/data.qzd" ] \
    || [ "$build/bin/samplecontent" -nt "$game/data.qzd" ] \
    || [ "$build/bin/samplecontent_vorbis" -nt "$game/data.qzd" ]; then
    "$build/bin/samplecontent" "$game"
  fi
  cd "$game"
fi

exec "$build/bin/krelstorm" "$@"
