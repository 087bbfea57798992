#!/usr/bin/env bash
# The clang scanner against hostile headers: for each, a project of it and two plain headers
# built with --scanner clang (default limits). Prints per header: wall time, the peak memory
# of the largest process (the worker; the program itself stays near 100 MB), the exit status,
# whether the plain classes are documented and the note that names the header; then how
# long a build takes to end after SIGINT and after SIGTERM during a parse that never ends.
# Usage: [CASES="fifo embed ..."] scripts/bench-hostile.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
B=${1:-build}
tolvane=$PWD/$B/src/cli/tolvane
[ -x "$tolvane" ] || { echo "no $tolvane: build first (scripts/build.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mkfifo "$work/pipe"
terms() { # a macro of 2^$1 terms
  echo '#define A0 1+'
  for i in $(seq 1 "$1"); do echo "#define A$i A$((i - 1)) A$((i - 1))"; done
  echo "int v = A$1 1;"
}
declare -A cases
cases[macro16]="$(terms 16)"
cases[macro25]="$(terms 25)"
cases[template21]=$'template <int D, class T> struct N\n{\n\tN<D - 1, T*> a;\n\tN<D - 1, T[1]> b;\n};\ntemplate <class T> struct N<0, T> {};\nstruct SBig { N<21, int> n; };'
cases[selfinclude]=$'#include "Hostile.h"\n#include "Hostile.h"'
cases[fifo]="#include \"$work/pipe\""
cases[devzero]='#include "/dev/zero"'
cases[embed]=$'template <int...> struct Leak {};\nstruct SEmbed\n{\n\tLeak<0,\n#embed "/etc/passwd"\n\t> m_data;\n};'
printf '%-12s %8s %8s %5s %s\n' header wall peakMB exit "plain classes / note"
for name in ${CASES:-macro16 macro25 template21 selfinclude fifo devzero embed}; do
  d=$work/$name
  mkdir -p "$d"
  printf 'class CPlainA\n{\npublic:\n\tint m_a;\n};\n' > "$d/A.h"
  printf '%s\nclass CAfter\n{\n};\n' "${cases[$name]}" > "$d/Hostile.h"
  printf 'struct SPlainZ\n{\n\tint m_z;\n};\n' > "$d/Z.h"
  "$tolvane" new "$d" --name P "$d"/*.h > /dev/null
  set +e
  /usr/bin/time -f "%e %M" -o "$d/time" "$tolvane" build "$d/P/P.tlx" --scanner clang \
    > "$d/out" 2> "$d/err"
  rc=$?
  set -e
  read -r wall kb < <(tail -1 "$d/time")
  plain=no
  [ -f "$d/P/Output_Eng/Htmls/CPlainA/CPlainA.htm" ] && [ -f "$d/P/Output_Eng/Htmls/SPlainZ/SPlainZ.htm" ] && plain=yes
  note=$(grep -m1 -o 'Hostile.h: the clang parse [^;]*' "$d/err" || echo "(no note)")
  leak=$( (grep -rl 'root:x:0' "$d/P/Output_Eng" 2>/dev/null || true) | wc -l)
  printf '%-12s %7ss %8s %5s %s; %s; files with /etc/passwd bytes: %s\n' "$name" "$wall" \
    "$((kb / 1024))" "$rc" "$plain" "$note" "$leak"
done
# A parse that only a signal ends: the template header without limits.
[ -d "$work/template21" ] || exit 0
for sig in INT TERM; do
  d=$work/template21
  TOLVANE_CLANG_MEMORY_MB=0 TOLVANE_CLANG_CPU_SECONDS=0 "$tolvane" build "$d/P/P.tlx" \
    --scanner clang --rewrite-all > /dev/null 2>&1 &
  pid=$!
  sleep 3
  start=$(date +%s.%N)
  kill -s "$sig" "$pid"
  wait "$pid" || true
  end=$(date +%s.%N)
  left=$( (pgrep -f tolvane-clang-worker || true) | wc -l)
  awk -v s="$start" -v e="$end" -v sig="$sig" -v left="$left" \
    'BEGIN { printf "SIG%s during an endless parse: the build ended %.2f s later; workers left: %d\n", sig, e - s, left }'
done
