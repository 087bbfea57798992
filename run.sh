#!/usr/bin/env bash
# Set-up, build, then the main job on the bundled sample project: its English reference,
# with JPEG charts, in examples/Shapes/Output_Eng/Htmls/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
./build/src/cli/tolvane build examples/Shapes/Shapes.tlx "$@"
