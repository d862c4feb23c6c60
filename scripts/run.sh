#!/usr/bin/env bash
# Builds VARNO and runs it on the bundled data in run/, a working folder seeded from data/
# on first use and never overwritten afterwards (the program rewrites RUNOPT.DEF and
# ECON.DEF there). Arguments go to varno, e.g. --printer /dev/usb/lp0.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The package check reads nothing of standard input: that is the keyboard of the run.
"$top/scripts/deps.sh" </dev/null
cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" --target varno -j "$(nproc)" >/dev/null
if [ ! -d "$top/run" ]; then
  mkdir -p "$top/run"
  cp -n "$top"/data/* "$top/run/"
  echo "Made the working folder run/ from data/." >&2
fi
cd "$top/run"
exec "$top/build/varno" "$@"
