#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds,
# default 30). Crashes fail the script; corpora start from the test fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
BUILD_DIR=build-fuzz
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOLVANE_FUZZ=ON -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_BUILD_GUI=OFF >/dev/null
fi
cmake --build "$BUILD_DIR"
for target in "$BUILD_DIR"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$BUILD_DIR/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "tests/fuzz/seeds/${name#fuzz_}" ] && seeds+=("tests/fuzz/seeds/${name#fuzz_}")
  # The sample's headers start the scanner off with real code.
  [ "$name" = fuzz_scanner ] && seeds+=("examples/Shapes/Header Files")
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    "$corpus" "${seeds[@]}" 2>"$BUILD_DIR/$name.log" || {
      tail -50 "$BUILD_DIR/$name.log"; exit 1; }
  grep -E '^(Done|#[0-9]+ +DONE)' "$BUILD_DIR/$name.log" | tail -1 || true
done
