#!/usr/bin/env bash
# Documentation comments on the Debian headers of fmt, nlohmann-json3 and spdlog, against
# doxygen 1.9.4 (EXTRACT_ALL, XML) on the same headers, with the textual and the clang
# scanner (bench/doccomments_compare.py does the counting):
#  - classes and structs doxygen gives a description: its first words on our class page;
#  - parameters doxygen shows a description for: the text on our member function page;
#  - pages that show raw markup (@brief, \param, @sa, ///, /**, a leading "*");
#  - a build with --doc-comments against one without (each the faster of ROUNDS runs, default
#    2, into an empty output folder).
# Usage: [ROUNDS=N] scripts/bench-doccomments.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/doxyfile.sh
B=${1:-build}
tolvane=$PWD/$B/src/cli/tolvane
[ -x "$tolvane" ] || { echo "no $tolvane: build first (scripts/build.sh)" >&2; exit 1; }
command -v doxygen > /dev/null || { echo "doxygen is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
echo "doxygen $(doxygen --version); load average $(cut -d' ' -f1-3 /proc/loadavg)"

seconds() { # the faster of ROUNDS builds into an empty output folder
  local tlx=$1; shift
  local best=
  for _ in $(seq "${ROUNDS:-2}"); do
    rm -rf "$(dirname "$tlx")/Output_Eng"
    local t0 t1
    t0=$(date +%s.%N)
    "$tolvane" build "$tlx" --image-type jpg "$@" > /dev/null 2>> "$work/notes"
    t1=$(date +%s.%N)
    local s; s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
    if [ -z "$best" ] || awk -v a="$s" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$s; fi
  done
  echo "$best"
}

for lib in fmt nlohmann spdlog; do
  [ -d "/usr/include/$lib" ] || { echo "$lib: /usr/include/$lib missing, skipped"; continue; }
  mkdir -p "$work/h/$lib"
  find "/usr/include/$lib" \( -name '*.h' -o -name '*.hpp' \) -exec cp -n {} "$work/h/$lib/" \;
  mkdir -p "$work/dox/$lib"
  doxyfile_xml "$work/h/$lib" "$work/dox/$lib" > "$work/Doxyfile.$lib"
  doxygen "$work/Doxyfile.$lib" > /dev/null 2>&1
  for scanner in text clang; do
    name=${lib}_$scanner
    "$tolvane" new "$work/p" --name "$name" "$work/h/$lib"/* > /dev/null
    tlx=$work/p/$name/$name.tlx
    args=()
    [ "$scanner" = clang ] && args=(--scanner clang --include /usr/include)
    off=$(seconds "$tlx" "${args[@]}" --no-doc-comments)
    cp -r "$work/p/$name/Output_Eng/Htmls" "$work/off-$name"
    on=$(seconds "$tlx" "${args[@]}" --doc-comments)
    ratio=$(awk -v a="$on" -v b="$off" 'BEGIN { printf "%.2f", a / b }')
    echo "$name: build ${off} s without, ${on} s with documentation comments: ${ratio}x"
    python3 bench/doccomments_compare.py "$work/dox/$lib/xml" "$work/p/$name/Output_Eng/Htmls" \
      "$work/off-$name" "$name"
  done
done
