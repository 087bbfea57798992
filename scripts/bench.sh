#!/usr/bin/env bash
# Benchmarks. Builds bench/ in Release, then
#  1. scanning throughput (Google Benchmark, one core),
#  2. `tolvane build` end to end with JPEG charts on the synthetic library (2,000 classes,
#     40,000 members) and on the Qt 6 headers: wall time, pages per second, peak memory,
#  3. doxygen (HTML, its built-in class diagrams, no dot) on the same headers, for the ratio,
#  4. page naming on hostile headers (hundreds of thousands of overloads of one name),
#  5. rebuilds of the Qt 6 project: nothing changed, then one header changed, against the
#     full build of section 2, with the files each rebuild touched.
# Usage: scripts/bench.sh [--no-doxygen]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh libbenchmark-dev qt6-base-dev doxygen time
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

measure() { # label, command...
  local label=$1; shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" > "$work/out" 2>&1 || { cat "$work/out"; return 1; }
  read -r secs kb < "$work/time"
  echo "$label: ${secs} s wall, peak $((kb / 1024)) MB"
}

echo "== tolvane build (JPEG charts)"
for set in synthetic qt; do
  "$B/src/cli/tolvane" new "$work/projects" --name "P_$set" "$work/$set"/*.h > /dev/null
  measure "$set" "$B/src/cli/tolvane" build "$work/projects/P_$set/P_$set.tlx" --image-type jpg
  cp "$work/time" "$work/time.$set"
  pages=$(find "$work/projects/P_$set/Output_Eng/Htmls" -name '*.htm' | wc -l)
  echo "$set: $(grep -E 'classes' "$work/out") ; $pages pages; $(awk -v p="$pages" -v s="$secs" 'BEGIN { printf "%.0f pages/s", p / (s > 0 ? s : 0.01) }')"
done

if [ "${1:-}" != "--no-doxygen" ]; then
  echo "== doxygen $(doxygen --version) (HTML, built-in class diagrams, no dot)"
  for set in synthetic qt; do
    cat > "$work/Doxyfile.$set" <<DOX
INPUT = $work/$set
FILE_PATTERNS = *.h
OUTPUT_DIRECTORY = $work/doxygen-$set
GENERATE_HTML = YES
GENERATE_LATEX = NO
HAVE_DOT = NO
CLASS_GRAPH = YES
EXTRACT_ALL = YES
EXTRACT_PRIVATE = YES
EXTRACT_STATIC = YES
QUIET = YES
WARNINGS = NO
WARN_IF_UNDOCUMENTED = NO
DOX
    measure "doxygen $set" doxygen "$work/Doxyfile.$set"
  done
fi

echo "== page naming on hostile headers (5 MB of overloads)"
"$B/bench/page_name_bench" --benchmark_counters_tabular=true --benchmark_min_time=2

echo "== rebuilds of the Qt 6 project"
P="$work/projects/P_qt"
out="$P/Output_Eng/Htmls"
full=$(awk '{ print $1 }' "$work/time.qt")
touched() { find "$out" -type f -newer "$work/marker" | wc -l; }
touch "$work/marker"; sleep 1
measure "rebuild, nothing changed" "$B/src/cli/tolvane" build "$P/P_qt.tlx" --image-type jpg
echo "  $(grep -E 'classes' "$work/out"); files touched: $(touched);" \
  "$(awk -v f="$full" -v r="$secs" 'BEGIN { printf "%.1fx faster than the full build (%s s)", f / r, f }')"
# One member more in one class of one header.
header="$P/Header Files/qbytearraymatcher.h"
sed -i '0,/^public:/s//public:\n    int benchAddedMember(int n);/' "$header"
touch "$work/marker"; sleep 1
measure "rebuild, one header changed" "$B/src/cli/tolvane" build "$P/P_qt.tlx" --image-type jpg
echo "  $(grep -E 'classes' "$work/out"); files touched: $(touched):"
find "$out" -type f -newer "$work/marker" -printf '    %P\n' | sort
