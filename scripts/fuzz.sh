#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, and runs each for the given number
# of seconds (default 600):
#
#     scripts/fuzz.sh [seconds] [target ...]
#
# Targets are named as their corpus folders (archive, xml, ...); without
# names every target runs. FUZZ_JOBS targets run at once (default 4, one core
# each). A run starts from the seeds and findings in fuzz/corpus/<target>/ and
# keeps the inputs it adds in build/fuzz/corpus/<target>/; crash, leak and
# time-out inputs land in build/fuzz/findings/<target>/ and its log in
# build/fuzz/logs/<target>.log. A finding goes into fuzz/corpus/<target>/
# once its cause is fixed, so the test suite replays it ever after. The exit
# status is 1 when any target found something.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
seconds="${1:-600}"
shift || true
jobs="${FUZZ_JOBS:-4}"

bash "$root/scripts/setup.sh"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*_fuzzer.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("${name%_fuzzer}")
  done
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKRELSTORM_SANITIZE=ON \
  -DKRELSTORM_FUZZ=ON \
  -DKRELSTORM_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/%/_fuzzer}"

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Runs one target for the given time; its last line of statistics tells the
# executions and the coverage reached.
run_target() {
  local name="$1"
  local work="$build/corpus/$name" findings="$build/findings/$name"
  local log="$build/logs/$name.log"
  mkdir -p "$work" "$findings" "$build/logs"
  local dictionary=()
  if [ -f "$root/fuzz/$name.dict" ]; then
    dictionary=(-dict="$root/fuzz/$name.dict")
  fi
  # A loader that takes 10 s over one small input hangs; libFuzzer reports it.
  "$build/bin/${name}_fuzzer" "$work" "$root/fuzz/corpus/$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${dictionary[@]}" \
    >"$log" 2>&1 && status=0 || status=$?
  local stats
  stats="$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)"
  echo "$name: exit $status; $stats"
  return "$status"
}

# At most $jobs targets at a time; every run is waited for exactly once.
started=0
finished=0
failed=0
for name in "${targets[@]}"; do
  if [ $((started - finished)) -ge "$jobs" ]; then
    wait -n || failed=1
    finished=$((finished + 1))
  fi
  run_target "$name" &
  started=$((started + 1))
done
while [ "$finished" -lt "$started" ]; do
  wait -n || failed=1
  finished=$((finished + 1))
done
exit "$failed"
