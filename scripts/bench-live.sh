#!/usr/bin/env bash
# Live documentation benchmarks (Release build with the desktop program):
#  1. `build --watch` on the Qt 6 headers: from a saved one-line comment change to the end of
#     its rebuild, the 200 ms quiet period included;
#  2. `build --watch` memory over 1,000 rebuilds of the sample project;
#  3. the Page Preview on the Qt 6 headers: from saving a one-line comment change in the
#     editor to the preview showing the new text, and the longest time the window's thread
#     was kept from its event loop meanwhile (a heartbeat timer inside the program);
#  4. the same with the clang scanner (`--include` the Qt 6 folder), on a copy of the project:
#     the comment change, the same with every header parsed at each save (as before a watch
#     kept its parses), a new declaration in qline.h (which other headers include), the memory
#     over 100 saves, and the Page Preview.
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

echo "== clang scanner: a copy of the Qt 6 project, built with --scanner clang --include $qt"
"$B/src/cli/tolvane" new "$work" --name Qt6Clang >/dev/null
"$B/src/cli/tolvane" add-folder "$work/Qt6Clang/Qt6Clang.tlx" "$qt" --subfolders --types ".h" >/dev/null
"$B/src/cli/tolvane" build "$work/Qt6Clang/Qt6Clang.tlx" --image-type jpg --scanner clang \
  --include "$qt" 2>/dev/null | head -1
echo "== build --watch, clang, $saves saves of qbytearraymatcher.h (textual figure above)"
"$B/bench/watch_bench" "$work/Qt6Clang/Qt6Clang.tlx" qbytearraymatcher.h "$saves" 200 comment
echo "== the same, every header parsed at each save"
"$B/bench/watch_bench" "$work/Qt6Clang/Qt6Clang.tlx" qbytearraymatcher.h 3 200 comment full
echo "== build --watch, clang, a new declaration in qline.h, $saves saves"
"$B/bench/watch_bench" "$work/Qt6Clang/Qt6Clang.tlx" qline.h "$saves" 200 decl
echo "== build --watch, clang, memory over 100 saves (20 ms quiet period)"
"$B/bench/watch_bench" "$work/Qt6Clang/Qt6Clang.tlx" qbytearraymatcher.h 100 20
echo "== Page Preview, clang, $saves saves of qbytearraymatcher.h"
QT_QPA_PLATFORM=offscreen "$B/bench/preview_bench" "$work/Qt6Clang/Qt6Clang.tlx" qbytearraymatcher.h "$saves"
