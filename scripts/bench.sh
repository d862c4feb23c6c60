#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: one growth cycle of a 200-record
# stand against the floor of its exponential and power calls, and the internal-rate search
# of a 120-year evaluation against the floor of its logarithms and exponentials, and a batch
# of 1,000 stands: a stored stand against its projection alone, every core against one job,
# and a stand's three charts in PNG, SVG and PDF against its projection and reports.
# Also the F field against snprintf, a whole 45-cycle run against its bytes and growth, and
# one stocking chart's PNG against libpng writing the same packed image.
# Each ratio is printed at the end of its run from the fastest repetition of each side.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build" --target varno_bench varno_irr_bench varno_batch_bench -j "$(nproc)" >/dev/null
# The two sides of a ratio take turns, repetition by repetition, so that a spell of load on
# the machine falls on both rather than on one.
turns=--benchmark_enable_random_interleaving=true
"$top/build/varno_bench" --benchmark_report_aggregates_only=true $turns "$@"
"$top/build/varno_irr_bench" --benchmark_report_aggregates_only=true $turns "$@"
"$top/build/varno_batch_bench" --benchmark_report_aggregates_only=true $turns "$@"
cmake --build "$top/build" --target varno_format_bench varno_run_bench -j "$(nproc)" >/dev/null
"$top/build/varno_format_bench" --benchmark_report_aggregates_only=true "$@"
"$top/build/varno_run_bench" --benchmark_report_aggregates_only=true "$@"
cmake --build "$top/build" --target varno_png_bench -j "$(nproc)" >/dev/null
"$top/build/varno_png_bench" --benchmark_report_aggregates_only=true $turns "$@"
