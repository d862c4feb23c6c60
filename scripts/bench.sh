#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: one growth cycle of a 200-record
# stand against the floor of its exponential and power calls, with the ratio at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build" --target varno_bench -j "$(nproc)" >/dev/null
exec "$top/build/varno_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
