#!/usr/bin/env bash
# Set-up, build, then the main job on the bundled sample project.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
sample=examples/Shapes/Shapes.tlx
if ./build/src/cli/tolvane --help | grep -q '^  build '; then
  ./build/src/cli/tolvane build "$sample" "$@"
else
  ./build/src/cli/tolvane show "$sample"
fi
