#!/usr/bin/env bash
# Live documentation benchmarks (Release build with the desktop program):
#  1. `build --watch` on the Qt 6 headers: from a saved one-line comment change to the end of
#     its rebuild, the 200 ms quiet period included;
#  2. `build --watch` memory over 1,000 rebuilds of the sample project;
#  3. the Page Preview on the Qt 6 headers: from saving a one-line comment change in the
#     editor to the preview showing the new text, and the longest time the window's thread
#     was kept from its event loop meanwhile (a heartbeat timer inside the program).
# Usage: scripts/bench-live.sh [SAVES]   (BUILD_DIR picks another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh qt6-base-dev
export BUILD_DIR=${BUILD_DIR:-build-bench-live}
scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_BENCH=ON -DTOLVANE_BUILD_TESTS=OFF \
  >/dev/null
cmake --build "$BUILD_DIR" --target tolvane watch_bench preview_bench >/dev/null
B=$BUILD_DIR
saves=${1:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

qt=/usr/include/x86_64-linux-gnu/qt6
[ -d "$qt" ] || qt=/usr/include/qt6
"$B/src/cli/tolvane" new "$work" --name Qt6 >/dev/null
"$B/src/cli/tolvane" add-folder "$work/Qt6/Qt6.tlx" "$qt" --subfolders --types ".h" >/dev/null
echo "== first build of the Qt 6 project"
"$B/src/cli/tolvane" build "$work/Qt6/Qt6.tlx" --image-type jpg | head -1

echo "== build --watch, Qt 6 headers, $saves saves of qbytearraymatcher.h"
"$B/bench/watch_bench" "$work/Qt6/Qt6.tlx" qbytearraymatcher.h "$saves" 200

echo "== build --watch memory, sample project, 1,000 rebuilds (20 ms quiet period)"
cp -r examples/Shapes "$work/Shapes"
"$B/src/cli/tolvane" build "$work/Shapes/Shapes.tlx" >/dev/null
"$B/bench/watch_bench" "$work/Shapes/Shapes.tlx" Shape.h 1000 20

echo "== Page Preview, Qt 6 headers, $saves saves of qbytearraymatcher.h"
QT_QPA_PLATFORM=offscreen "$B/bench/preview_bench" "$work/Qt6/Qt6.tlx" qbytearraymatcher.h "$saves"
