#!/usr/bin/env bash
# Measures the processor time the game uses while it idles on the title
# screen: starts it on generated content under a virtual X server (software
# OpenGL), waits for the title and its loading to end, then samples the
# process's user and system time over a stretch and prints it as a share of
# one core ("100 %" is one core busy the whole time), with the frames it
# showed per second (counted by a small library preloaded into it).
#
#   idle-title-cpu.sh <folder holding krelstorm> <data.qzd> [seconds] [settings line...]
#
# Extra arguments are lines for the game's settings file, e.g. "VSYNC=0".
# With IDLE_CORE set to a processor number the game runs on that processor
# alone. Two builds compare on equal terms in runs taken in turn:
#
#   for i in 1 2 3; do for b in old new; do
#     IDLE_CORE=5 scripts/idle-title-cpu.sh "$b" data.qzd 10; done; done
set -euo pipefail

bin="$1"
archive="$2"
seconds="${3:-10}"
shift $(( $# < 3 ? $# : 3 ))

work="$(mktemp -d)"
trap 'kill "${game:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
ln -s "$(realpath "$archive")" "$work/data.qzd"
touch "$work/dologging.txt"
mkdir -p "$work/data/Krelstorm"
for line in "$@"; do
  printf '%s\r\n' "$line" >> "$work/data/Krelstorm/settings.txt"
done

# Counts the frames shown: every buffer swap.
cat > "$work/swapcount.c" <<'EOF2'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
static unsigned long gCount;
void SDL_GL_SwapWindow(void* window)
{
    static void (*real)(void*);
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    // Written aside and renamed, so that a reader never sees half a count.
    char aside[4096];
    snprintf(aside, sizeof(aside), "%s.new", getenv("SWAP_COUNT_FILE"));
    FILE* file = fopen(aside, "w");
    if (file) {
        fprintf(file, "%lu\n", ++gCount);
        fclose(file);
        rename(aside, getenv("SWAP_COUNT_FILE"));
    }
}
EOF2
cc -shared -fPIC -O2 -o "$work/swapcount.so" "$work/swapcount.c" -ldl

cd "$work"
XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 \
  LD_PRELOAD="$work/swapcount.so" SWAP_COUNT_FILE="$work/swaps.txt" \
  xvfb-run -a -s "-screen 0 1920x1080x24" ${IDLE_CORE:+taskset -c "$IDLE_CORE"} "$bin/krelstorm" \
  > "$work/output.txt" 2>&1 &
runner=$!

log="$work/data/Krelstorm/$(id -un)_newbuild_log.txt"
for _ in $(seq 1 1200); do
  grep -q "ShowTitleScreen() begins" "$log" 2>/dev/null && break
  sleep 0.1
done
grep -q "ShowTitleScreen() begins" "$log" || { echo "the title never came" >&2; cat "$work/output.txt" >&2; exit 1; }
game="$(pgrep -n -P "$runner" krelstorm)"
# The title fades in while the game's resources load behind it; it has
# settled once the log has been quiet for three seconds.
quiet=0
size="$(stat -c %s "$log")"
for _ in $(seq 1 240); do
  sleep 1
  now_size="$(stat -c %s "$log")"
  if [ "$now_size" = "$size" ]; then quiet=$((quiet + 1)); else quiet=0; fi
  size="$now_size"
  [ "$quiet" -ge 3 ] && break
done

ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
hz="$(getconf CLK_TCK)"
swaps() { cat "$work/swaps.txt" 2>/dev/null || echo 0; }
start="$(ticks)"
first_swaps="$(swaps)"
sleep "$seconds"
end="$(ticks)"
last_swaps="$(swaps)"
echo "idle title: $(( (end - start) * 100 / (hz * seconds) )) % of one core," \
  "$(( (last_swaps - first_swaps) / seconds )) frames a second, over ${seconds} s"
