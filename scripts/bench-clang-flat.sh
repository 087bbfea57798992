#!/usr/bin/env bash
# The clang header scanner on a flat copy of the Qt 6 headers with no hand-written flags:
# `tolvane build --scanner clang` with no --include against the same build with
# --include QT6 (one include folder for the library's own <QtCore/...> includes).
# Goals: at least 1,500 classes without --include, in a wall time within 1.1x of the run
# with it. Each run ROUNDS times (default 3), in turns, into an empty output folder; the
# fastest of each is reported (other work on a shared machine only ever adds time).
# Usage: [ROUNDS=N] scripts/bench-clang-flat.sh [BUILD_DIR]   (default: build-bench, else build)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh time
B=${1:-}
if [ -z "$B" ]; then B=build-bench; [ -x "$B/src/cli/tolvane" ] || B=build; fi
tolvane=$PWD/$B/src/cli/tolvane
[ -x "$tolvane" ] || { echo "no $tolvane: build first (scripts/build.sh)" >&2; exit 1; }
qt=/usr/include/x86_64-linux-gnu/qt6
[ -d "$qt" ] || qt=/usr/include/qt6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/qt"
find "$qt" -name '*.h' -exec cp -n {} "$work/qt/" \; 2>/dev/null || true
echo "$(ls "$work/qt" | wc -l) headers from $qt, copied flat; load average $(cut -d' ' -f1-3 /proc/loadavg)"

declare -A wall
measure() { # label, command...: keeps the fastest run of the label
  local label=$1; shift
  sync
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" > "$work/out.$label" 2> "$work/err.$label" ||
    { tail -5 "$work/err.$label"; echo "$label failed"; }
  read -r w kb < <(tail -1 "$work/time")
  echo "$label: ${w} s wall, peak $((kb / 1024)) MB"
  if [ -z "${wall[$label]:-}" ] || awk -v a="$w" -v b="${wall[$label]}" 'BEGIN { exit !(a < b) }'; then
    wall[$label]=$w
  fi
}

"$tolvane" new "$work/p" --name Bare "$work/qt"/*.h > /dev/null
"$tolvane" new "$work/p" --name Inc "$work/qt"/*.h > /dev/null
for round in $(seq "${ROUNDS:-3}"); do
  rm -rf "$work/p/Bare/Output_Eng" "$work/p/Inc/Output_Eng"
  measure bare "$tolvane" build "$work/p/Bare/Bare.tlx" --image-type jpg --scanner clang
  measure include "$tolvane" build "$work/p/Inc/Inc.tlx" --image-type jpg --scanner clang --include "$qt"
done
for label in bare include; do
  echo "$label: $(grep classes "$work/out.$label"); $(grep -c 'clang could not read all of it' "$work/err.$label" || true) headers with a clang note"
done
bare=$(grep -o '^[0-9]* classes' "$work/out.bare" | cut -d' ' -f1)
awk -v b="${wall[bare]}" -v i="${wall[include]}" -v n="$bare" 'BEGIN {
  r = b / i
  printf "no --include / --include: wall %.2fx (goal: at most 1.10x): %s\n", r, (r <= 1.10 ? "met" : "missed")
  printf "classes without --include: %d (goal: at least 1,500): %s\n", n, (n >= 1500 ? "met" : "missed")
}'
