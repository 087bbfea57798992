#!/usr/bin/env bash
# The clang header scanner on the Qt 6 headers, against doxygen and the textual scanner:
# classes and structs documented, wall and CPU time, peak memory (one run each).
#  - tolvane build (textual scanner), tolvane build --scanner clang, doxygen 1.9.4 with
#    EXTRACT_ALL (HTML, built-in class diagrams, no dot), all on the same flattened headers;
#  - whether every class of the textual scan is among the clang build's.
# Each of the three runs ROUNDS times (default 3), in turns (textual, clang, doxygen, textual,
# ...), each time into an empty output folder; the fastest run of each is the one reported,
# since other work on a shared machine only ever adds time.
# Usage: [ROUNDS=N] scripts/bench-clang.sh [BUILD_DIR]   (default: build-bench, else build)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/doxyfile.sh
scripts/setup.sh doxygen time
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
echo "$(ls "$work/qt" | wc -l) headers from $qt; load average $(cut -d' ' -f1-3 /proc/loadavg)"

declare -A wall cpu peak runs
measure() { # label, command...: keeps the fastest run of the label
  local label=$1; shift
  sync # the pages of the run before are on disk: their writing is not this run's time
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" > "$work/out.$label" 2> "$work/err.$label" ||
    { tail -5 "$work/err.$label"; echo "$label failed"; }
  read -r w u s kb < <(tail -1 "$work/time")
  local c; c=$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')
  runs[$label]+="$w "
  echo "$label: ${w} s wall, $c s CPU, peak $((kb / 1024)) MB"
  if [ -z "${wall[$label]:-}" ] || awk -v a="$w" -v b="${wall[$label]}" 'BEGIN { exit !(a < b) }'; then
    wall[$label]=$w; cpu[$label]=$c; peak[$label]=$kb
  fi
}

"$tolvane" new "$work/p" --name Text "$work/qt"/*.h > /dev/null
"$tolvane" new "$work/p" --name Clang "$work/qt"/*.h > /dev/null
doxyfile "$work/qt" "$work/doxygen" > "$work/Doxyfile"
for round in $(seq "${ROUNDS:-3}"); do
  rm -rf "$work/p/Text/Output_Eng" "$work/p/Clang/Output_Eng" "$work/doxygen"
  measure text "$tolvane" build "$work/p/Text/Text.tlx" --image-type jpg
  measure clang "$tolvane" build "$work/p/Clang/Clang.tlx" --image-type jpg --scanner clang --include "$qt"
  measure doxygen doxygen "$work/Doxyfile"
done
grep classes "$work/out.text"
grep classes "$work/out.clang"
echo "headers with a clang note: $(grep -c 'clang could not read all of it' "$work/err.clang" || true)"
"$tolvane" scan --json "$work/qt"/*.h > "$work/text.json"
"$tolvane" scan --json --scanner clang --include "$qt" "$work/qt"/*.h > "$work/clang.json" 2> /dev/null
python3 - "$work/text.json" "$work/clang.json" <<'PY'
import json, sys
text = json.load(open(sys.argv[1]))["classes"]
clang = json.load(open(sys.argv[2]))["classes"]
names = {c["m_strClassName"] for c in clang}
structs = sum(1 for c in clang if c["m_strDeclaration"].split(" ")[0] == "struct" or " struct " in c["m_strDeclaration"])
# A textual class named "Outer::Inner" by clang, or qualified by its namespace, still counts.
def found(n):
    return n in names or any(m.endswith("::" + n) for m in names)
# The textual rules take the last word of a head for the name: "class QTypeInfo<QFlags<T> >"
# is "class >" to them. Such a head is a clang record's head of the same header.
def squeeze(s):
    return "".join(s.split())
heads = {}
for c in clang:
    heads.setdefault(c["m_strHeaderFile"], []).append(squeeze(c["m_strDeclaration"]))
missing = [c for c in text if not found(c["m_strClassName"])]
fragments = [c for c in missing if any(squeeze(c["m_strDeclaration"]) in h for h in heads.get(c["m_strHeaderFile"], []))]
rest = [c for c in missing if c not in fragments]
print(f"textual scan: {len(text)} records, {len({c['m_strClassName'] for c in text})} class names; "
      f"clang: {len(clang)} records ({structs} structs), {len(names)} names")
print(f"textual class names not among clang's: {len(missing)}; {len(fragments)} of them fragments of a head "
      f"clang names in full, the others: {[(c['m_strClassName'], c['m_strDeclaration'][:40]) for c in rest]}")
PY

classes=$(find "$work/doxygen/html" -name 'class*.html' ! -name '*-members.html' ! -name 'classes.html' | wc -l)
structs=$(find "$work/doxygen/html" -name 'struct*.html' ! -name '*-members.html' | wc -l)
echo "doxygen $(doxygen --version): $classes class pages, $structs struct pages, $((classes + structs)) in all"
for label in text clang doxygen; do
  echo "$label: wall times ${runs[$label]}(s); the fastest: ${wall[$label]} s wall, ${cpu[$label]} s CPU, peak $((peak[$label] / 1024)) MB"
done
awk -v dw="${wall[doxygen]}" -v cw="${wall[clang]}" -v tw="${wall[text]}" \
    -v dc="${cpu[doxygen]}" -v cc="${cpu[clang]}" -v tc="${cpu[text]}" \
    -v dm="${peak[doxygen]}" -v cm="${peak[clang]}" -v tm="${peak[text]}" 'BEGIN {
  printf "doxygen / clang build: wall %.1fx, CPU %.1fx, peak memory %.1fx\n", dw / cw, dc / cc, dm / cm
  printf "clang build / textual build: wall %.1fx, CPU %.1fx, peak memory %.1fx\n", cw / tw, cc / tc, cm / tm
}'
