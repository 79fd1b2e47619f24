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

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DKRELSTORM_SANITIZE=ON \
  -DKRELSTORM_BUILD_TESTS=ON
cmake --build "$build" --parallel "$jobs"

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Tests without the gpu label run with no display at all, so none of them
# can come to depend on one (or wait on a message box); the gpu tests get a
# virtual X server.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY \
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" -LE gpu "$@" || status=$?
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" -L gpu "$@" || status=$?
exit "$status"
