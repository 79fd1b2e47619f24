#!/usr/bin/env bash
# Builds the benchmarks (Release, tests off) and runs them: each measures a
# part of the framework against a peer library doing the same work and ends
# with a summary line "ours, peer, ratio". The sprite, start-up and frame
# benchmarks need a display; without one they run under a virtual X server.
# Extra arguments go to every benchmark program (e.g.
# --benchmark_filter=ours).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"

# The peers' libraries come with the "bench" set of packages.
bash "$root/scripts/setup.sh" bench

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DKRELSTORM_BUILD_TESTS=OFF \
  -DKRELSTORM_BUILD_BENCH=ON
cmake --build "$build" --parallel "$(nproc)" --target sprites mixing archive xml animfile startup samplecontent vehicles frames

bin="$build/bin"
summary="$(mktemp)"
trap 'rm -f "$summary"' EXIT

run() {
  "$@" | tee -a "$summary"
}

if [ -n "${DISPLAY:-}" ]; then
  run "$bin/sprites" "${@}"
else
  run xvfb-run -a -s "-screen 0 1920x1080x24" "$bin/sprites" "${@}"
fi
SDL_AUDIODRIVER=dummy run "$bin/mixing" "${@}"
run "$bin/archive" "${@}"
run "$bin/xml" "${@}"
run "$bin/animfile" "${@}"
if [ -n "${DISPLAY:-}" ]; then
  run "$bin/startup" "${@}"
else
  run xvfb-run -a -s "-screen 0 1920x1080x24" "$bin/startup" "${@}"
fi
SDL_AUDIODRIVER=dummy run "$bin/vehicles" "${@}"
# Each frame scene runs in a game of its own.
for scene in ocean city; do
  if [ -n "${DISPLAY:-}" ]; then
    run "$bin/frames" --benchmark_filter="$scene" "${@}"
  else
    run xvfb-run -a -s "-screen 0 1920x1080x24" "$bin/frames" --benchmark_filter="$scene" "${@}"
  fi
done

echo
echo "Summary (ratio = ours / peer time, below 1 ours is faster; a game step's ratio is to the main loop's 10 ms):"
grep -a 'SUMMARY ' "$summary" | sed 's/.*SUMMARY //'
