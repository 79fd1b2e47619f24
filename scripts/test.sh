#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (Debug with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
# Tests that open a window run under a virtual X server. The exit status is
# non-zero when any test failed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/test"
jobs="$(nproc)"

bash "$root/scripts/setup.sh"
started="$(date +%s)"

# Line tables are all the debug information the sanitizers' reports and
# the crash reports need; full debug information took a fifth of the build.
# Clang compiles the sanitized test sources three times as fast as GCC.
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DKRELSTORM_SANITIZE=ON \
  -DKRELSTORM_BUILD_TESTS=ON
cmake --build "$build" --parallel "$jobs"
built="$(date +%s)"

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The suite runs under a virtual X server, which the tests with the gpu
# label draw on; the others run with no display at all (their test
# properties unset it), so that none of them can come to depend on one or
# wait on a message box.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@" || status=$?
tested="$(date +%s)"
echo "test.sh: built in $((built - started)) s, tested in $((tested - built)) s on $jobs cores"
exit "$status"
