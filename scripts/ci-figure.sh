#!/usr/bin/env bash
# Measures the CI figure: how long scripts/test.sh takes on a fresh clone of
# this checkout's HEAD when it has two cores (CI's smallest machine), the
# build and the tests apart. It clones into a temporary folder, runs the
# suite there pinned to the given cores (default "0,1") and prints
# test.sh's own timing line; the whole output goes to ci-figure.log in the
# current folder. A measurement for comparing changes on one quiet machine,
# not a test: its exit status is the suite's.
#
#     scripts/ci-figure.sh [cores]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores="${1:-0,1}"
log="$PWD/ci-figure.log"

bash "$root/scripts/setup.sh"
clone="$(mktemp -d)"
trap 'rm -rf "$clone"' EXIT
git clone --quiet "$root" "$clone/krelstorm"

status=0
taskset -c "$cores" bash "$clone/krelstorm/scripts/test.sh" > "$log" 2>&1 || status=$?
echo "$(git -C "$root" rev-parse --short HEAD) on cores $cores: $(grep '^test.sh: ' "$log" || echo 'no timing line')"
echo "exit status $status; the whole output is in $log"
exit "$status"
