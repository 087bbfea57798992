#!/usr/bin/env bash
# The whole API of modern libraries: per kind, the entities the clang scanner records on the
# Debian headers of fmt, nlohmann-json3 and spdlog, against what doxygen 1.9.4 (EXTRACT_ALL,
# XML output) finds on the same headers; whether every name doxygen finds for a few search
# words is among ours; and member records whose name is not a C++ name (one run).
# Usage: scripts/bench-api.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/doxyfile.sh
scripts/setup.sh doxygen libfmt-dev nlohmann-json3-dev libspdlog-dev
B=${1:-build}
tolvane=$PWD/$B/src/cli/tolvane
[ -x "$tolvane" ] || { echo "no $tolvane: build first (scripts/build.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

for lib in fmt nlohmann spdlog; do
  mkdir -p "$work/$lib"
  find "/usr/include/$lib" -type f \( -name '*.h' -o -name '*.hpp' \) | LC_ALL=C sort > "$work/$lib/files"
  # spdlog's copy of fmt is the fmt library's, not spdlog's API.
  [ "$lib" = spdlog ] && grep -v '/spdlog/fmt/bundled/' "$work/$lib/files" > "$work/$lib/f2" &&
    mv "$work/$lib/f2" "$work/$lib/files"
  mapfile -t files < "$work/$lib/files"
  "$tolvane" scan --json --scanner clang --std c++17 "${files[@]}" > "$work/$lib/ours.json" \
    2> "$work/$lib/notes" || { tail -3 "$work/$lib/notes"; exit 1; }
  mkdir -p "$work/$lib/input"
  for f in "${files[@]}"; do # doxygen reads a list of files through one folder of links
    ln -s "$f" "$work/$lib/input/$(echo "${f#/usr/include/}" | tr / _)"
  done
  doxyfile_xml "$work/$lib/input" "$work/$lib/doxygen" > "$work/$lib/Doxyfile"
  (cd "$work/$lib" && doxygen Doxyfile > /dev/null 2>&1)
done
python3 bench/api_compare.py "$work"
