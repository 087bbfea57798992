#!/usr/bin/env bash
# The search page on the Qt 6 headers: the size of its index, what writing it adds to a full
# build (builds with and without --search, alternating, into an empty folder each time), and
# in headless Chromium the time to the first results after the start of the navigation and
# per key press.
# Usage: scripts/bench-search.sh [RUNS] (default 5 builds of each kind)
# TOLVANE=/path/to/tolvane skips the Release build of bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
scripts/setup.sh time chromium
if [ -z "${TOLVANE:-}" ]; then
  BUILD_DIR=build-bench scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_BENCH=ON \
    -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_BUILD_GUI=OFF
  TOLVANE=build-bench/src/cli/tolvane
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

qt=/usr/include/x86_64-linux-gnu/qt6
[ -d "$qt" ] || qt=/usr/include/qt6
# As scripts/bench.sh makes it: every header once, by its file name.
mkdir -p "$work/headers"
find "$qt" -name '*.h' -exec cp -n {} "$work/headers/" \; 2>/dev/null || true
"$TOLVANE" new "$work" --name Qt "$work/headers"/*.h > /dev/null
out="$work/Qt/Output_Eng/Htmls"

echo "== full builds of the Qt 6 headers into an empty folder, JPEG charts ($runs of each, alternating)"
declare -a plain search plaincpu searchcpu
for i in $(seq "$runs"); do
  for kind in plain search; do
    rm -rf "$out"
    flag=--no-search; [ $kind = search ] && flag=--search
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$TOLVANE" build "$work/Qt/Qt.tlx" $flag > "$work/out"
    read -r secs user sys < <(tail -1 "$work/time")
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    if [ $kind = plain ]; then plain+=("$secs"); plaincpu+=("$cpu"); else search+=("$secs"); searchcpu+=("$cpu"); fi
    echo "  $kind: $secs s wall, $cpu s CPU ($(head -1 "$work/out"))"
  done
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
mp=$(median "${plain[@]}"); ms=$(median "${search[@]}")
awk -v p="$mp" -v s="$ms" 'BEGIN { printf "wall time, median without --search %.2f s, with %.2f s: %+.1f%%\n", p, s, (s - p) / p * 100 }'
mp=$(median "${plaincpu[@]}"); ms=$(median "${searchcpu[@]}")
awk -v p="$mp" -v s="$ms" 'BEGIN { printf "CPU time, median without --search %.2f s, with %.2f s: %+.1f%%\n", p, s, (s - p) / p * 100 }'

echo "== rebuild with nothing changed, with --search"
/usr/bin/time -f "%e" -o "$work/time" "$TOLVANE" build "$work/Qt/Qt.tlx" --search > "$work/out"
echo "  $(tail -1 "$work/time") s ($(head -1 "$work/out"))"

echo "== the search page in headless Chromium ($(chromium --version 2>/dev/null | head -1))"
python3 bench/search_bench.py "$out" 10
