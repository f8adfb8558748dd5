#!/usr/bin/env bash
# Builds and runs every benchmark: bash bench/run.sh [extra Google Benchmark flags]
# The memory benchmark runs in a process of its own, so that what it measures is not
# what the other benchmarks left resident. Without a display the window is SDL's
# invisible off-screen one; under Xvfb (DISPLAY set) it is a real X window.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target roomwise_bench roomwise_redraw_profile >/dev/null
bench=build/default/roomwise_bench
"$bench" --benchmark_filter='-Memory' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
"$bench" --benchmark_filter='Memory' "$@"
