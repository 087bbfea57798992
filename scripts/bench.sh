#!/usr/bin/env bash
# Benchmarks. Builds bench/ in Release, then
#  1. scanning throughput (Google Benchmark, one core),
#  2. `tolvane build` end to end with JPEG charts on the synthetic library (2,000 classes,
#     40,000 members) and on the Qt 6 headers: wall time, pages per second, peak memory,
#  3. doxygen (HTML, its built-in class diagrams, no dot) on the same headers, for the ratios
#     of wall time and peak memory,
#  4. page naming on hostile headers (hundreds of thousands of overloads of one name),
#  5. rebuilds of the Qt 6 project: nothing changed, then one header changed, against the
#     full build of section 2, with the files each rebuild touched.
# Usage: scripts/bench.sh [--no-doxygen]
# With BEFORE=/path/to/an/older/tolvane the older program builds and rebuilds the same projects
# in the same run (into a folder of its own), for before/after figures; with
# BEFORE_PAGE_NAME_BENCH=/path/to/an/older/page_name_bench the older page naming runs too.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/doxyfile.sh
scripts/setup.sh libbenchmark-dev qt6-base-dev doxygen time file
BUILD_DIR=build-bench scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_BENCH=ON \
  -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_BUILD_GUI=OFF
B=build-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

echo "== scanning"
"$B/bench/scan_bench" --benchmark_counters_tabular=true

qt=/usr/include/x86_64-linux-gnu/qt6
[ -d "$qt" ] || qt=/usr/include/qt6
"$B/bench/make_synthetic" "$work/synthetic" 2000 20
mkdir -p "$work/qt"
find "$qt" -name '*.h' -exec cp -n {} "$work/qt/" \; 2>/dev/null || true

declare -A peak wall
measure() { # label, command...
  local label=$1; shift
  local rc=0
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" > "$work/out" 2>&1 || rc=$?
  # A failed run is shown with its output and still measured (time notes the status first).
  [ $rc -eq 0 ] || { head -20 "$work/out"; echo "$label: exit status $rc"; }
  read -r secs kb < <(tail -1 "$work/time")
  peak[$label]=$kb
  wall[$label]=$secs
  echo "$label: ${secs} s wall, peak $((kb / 1024)) MB"
}

echo "== tolvane build (JPEG charts)"
programs=(tolvane)
[ -n "${BEFORE:-}" ] && programs+=(before)
for set in synthetic qt; do
  for prog in "${programs[@]}"; do
    bin="$B/src/cli/tolvane"; dir="$work/projects"
    [ "$prog" = before ] && { bin=$BEFORE; dir="$work/projects-before"; }
    "$bin" new "$dir" --name "P_$set" "$work/$set"/*.h > /dev/null
    measure "$prog $set" "$bin" build "$dir/P_$set/P_$set.tlx" --image-type jpg
    cp "$work/time" "$work/time.$prog.$set"
    pages=$(find "$dir/P_$set/Output_Eng/Htmls" -name '*.htm' | wc -l)
    echo "$prog $set: $(grep -E 'classes' "$work/out") ; $pages pages; $(awk -v p="$pages" -v s="$secs" 'BEGIN { printf "%.0f pages/s", p / (s > 0 ? s : 0.01) }')"
    chart=$(find "$dir/P_$set/Output_Eng/Htmls/Image2" -name 'A_Hierarchy_Chart.*' | head -1)
    [ -n "$chart" ] && echo "$prog $set: hierarchy chart $(file -b "$chart" | grep -oE '[0-9]+x[0-9]+' | tail -1) pixels"
  done
done

if [ "${1:-}" != "--no-doxygen" ]; then
  echo "== doxygen $(doxygen --version) (HTML, built-in class diagrams, no dot)"
  for set in synthetic qt; do
    doxyfile "$work/$set" "$work/doxygen-$set" > "$work/Doxyfile.$set"
    measure "doxygen $set" doxygen "$work/Doxyfile.$set"
    awk -v d="${peak[doxygen $set]}" -v t="${peak[tolvane $set]}" -v dw="${wall[doxygen $set]}" \
        -v tw="${wall[tolvane $set]}" -v s="$set" \
        'BEGIN { printf "%s: doxygen / tolvane: peak memory %.1fx, wall time %.1fx\n", s, d / t, dw / (tw > 0 ? tw : 0.01) }'
  done
fi

echo "== page naming on hostile headers (5 MB of overloads)"
for bench in "$B/bench/page_name_bench" ${BEFORE_PAGE_NAME_BENCH:+"$BEFORE_PAGE_NAME_BENCH"}; do
  echo "$bench"
  "$bench" --benchmark_counters_tabular=true --benchmark_min_time=2
done

echo "== rebuilds of the Qt 6 project"
for prog in "${programs[@]}"; do
  bin="$B/src/cli/tolvane"; P="$work/projects/P_qt"
  [ "$prog" = before ] && { bin=$BEFORE; P="$work/projects-before/P_qt"; }
  out="$P/Output_Eng/Htmls"
  full=$(tail -1 "$work/time.$prog.qt" | awk '{ print $1 }')
  touched() { find "$out" -type f -newer "$work/marker" | wc -l; }
  touch "$work/marker"; sleep 1
  measure "$prog rebuild, nothing changed" "$bin" build "$P/P_qt.tlx" --image-type jpg
  echo "  $(grep -E 'classes' "$work/out"); files touched: $(touched);" \
    "$(awk -v f="$full" -v r="$secs" 'BEGIN { printf "%.1fx faster than the full build (%s s)", f / r, f }')"
  # Once more: the first rebuild after a build compares the files written in the build's last
  # clock tick, which its record cannot vouch for.
  measure "$prog rebuild, nothing changed, again" "$bin" build "$P/P_qt.tlx" --image-type jpg
  echo "  $(awk -v f="$full" -v r="$secs" 'BEGIN { printf "%.1fx faster than the full build (%s s)", f / r, f }')"
  # One member more in one class of one header.
  header="$P/Header Files/qbytearraymatcher.h"
  sed -i '0,/^public:/s//public:\n    int benchAddedMember(int n);/' "$header"
  touch "$work/marker"; sleep 1
  measure "$prog rebuild, one header changed" "$bin" build "$P/P_qt.tlx" --image-type jpg
  echo "  $(grep -E 'classes' "$work/out"); files touched: $(touched):"
  find "$out" -type f -newer "$work/marker" -printf '    %P\n' | sort
done
