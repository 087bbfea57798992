#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them. Installs the Qt 6 headers they scan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh libbenchmark-dev qt6-base-dev
BUILD_DIR=build-bench scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_BENCH=ON \
  -DTOLVANE_BUILD_TESTS=OFF
./build-bench/bench/scan_bench --benchmark_counters_tabular=true "$@"
