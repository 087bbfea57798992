#!/usr/bin/env bash
# Set-up, then the main job first: builds the command line only and documents the bundled
# sample project (its English reference, with JPEG charts, in examples/Shapes/Output_Eng/Htmls/).
# ./test.sh builds the rest (the desktop program and the tests).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
TARGETS=tolvane scripts/build.sh
./build/src/cli/tolvane build examples/Shapes/Shapes.tlx "$@"
