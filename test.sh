#!/usr/bin/env bash
# Set-up, builds everything (the desktop program and the tests too), then runs every test
# through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
cd build
ctest --output-on-failure -j2 "$@"
