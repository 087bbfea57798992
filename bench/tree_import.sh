#!/usr/bin/env bash
# A library's include folder copied flat and with --tree: how many headers each keeps, the
# classes the textual scan finds, and whether the classes named after the folder have pages.
# Usage: bench/tree_import.sh TOLVANE [HEADER_FOLDER [CLASS...]]
# Without HEADER_FOLDER Debian's wxWidgets 3.2 headers (package wx3.2-headers, fetched with
# apt-get download, not installed) are used from the folder their #include lines start from
# (/usr/include/wx-3.2, which holds `wx`), with wxButton, wxFrame, wxApp, wxControl, wxDialog,
# wxBitmap, wxColour and wxFont.
set -euo pipefail
tolvane=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -ge 2 ]; then
  headers=$(realpath "$2")
  shift 2
  classes=("$@")
else
  (cd "$work" && apt-get download -q wx3.2-headers >/dev/null 2>&1 && dpkg -x wx3.2-headers_*.deb pkg)
  headers="$work/pkg/usr/include/wx-3.2"
  classes=(wxButton wxFrame wxApp wxControl wxDialog wxBitmap wxColour wxFont)
fi
export XDG_CONFIG_HOME="$work/config"
files=$(find "$headers" -type f | wc -l)
echo "files below $headers: $files"
for mode in --subfolders --tree; do
  name=P${mode//-/}
  "$tolvane" new "$work" --name "$name" >/dev/null
  "$tolvane" add-folder "$work/$name/$name.tlx" "$headers" "$mode" --types "*.*" >"$work/out" 2>&1 || true
  in=$(find "$work/$name/Header Files" "$work/$name/Source Code" -type f | wc -l)
  /usr/bin/time -f %e -o "$work/time" "$tolvane" build "$work/$name/$name.tlx" >/dev/null 2>&1
  found=0
  for c in "${classes[@]}"; do [ -f "$work/$name/Output_Eng/Htmls/$c/$c.htm" ] && found=$((found + 1)); done
  printf '%-13s files in the project %5d, not copied %4d, %s, build %s s, classes named with a page %d of %d\n' \
    "$mode" "$in" "$(grep -c '^not copied' "$work/out" || true)" \
    "$(grep -o '[0-9]* classes' "$work/out" | tail -1)" "$(cat "$work/time")" "$found" "${#classes[@]}"
done
