#!/usr/bin/env bash
# Starts the desktop program under Xvfb with the sample project open and saves a picture
# of its main window. Usage: scripts/screenshot.sh [-t TAB | -e] [OUT.png] (default
# docs/screenshot.png); -t shows that Project Explorer tab (Hier, Class, File or Output);
# -e saves the Project Explorer once per tab, side by side, instead of the window.
# -s [OUT.png] (default docs/search.png) saves the sample's search page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "-s" ]; then
  out="$(realpath -m "${2:-docs/search.png}")"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cp -r examples/Shapes "$work/Shapes"
  XDG_CONFIG_HOME="$work/config" build/src/cli/tolvane build "$work/Shapes/Shapes.tlx" --search >/dev/null
  chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/chromium" \
    --hide-scrollbars --window-size=900,560 --screenshot="$out" \
    "file://$work/Shapes/Output_Eng/Htmls/Search.htm?q=set" 2>/dev/null
  echo "screenshot: $out"
  exit 0
fi
tab_args=()
shot=--screenshot
if [ "${1:-}" = "-t" ]; then
  tab_args=(--explorer-tab "$2")
  shift 2
elif [ "${1:-}" = "-e" ]; then
  shot=--explorer-shot
  tab_args=(--explorer-tab Output)
  shift
fi
out="${1:-docs/screenshot.png}"
gui=build/src/gui/tolvane-gui
if [ ! -x "$gui" ]; then
  cmake -S . -B build -G Ninja -DTOLVANE_BUILD_GUI=ON >/dev/null
  cmake --build build -j2 --target tolvane-gui
fi
mkdir -p "$(dirname "$out")"
out="$(cd "$(dirname "$out")" && pwd)/$(basename "$out")"

# A copy of the sample and a settings folder of its own, so nothing of the user's changes.
work="$(mktemp -d)"
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r examples/Shapes "$work/Shapes"
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

display=":$((90 + RANDOM % 500))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
# The Output tab shows the documentation, so write it first.
if [ "${tab_args[1]:-}" = "Output" ]; then
  build/src/cli/tolvane build "$work/Shapes/Shapes.tlx" >/dev/null
  build/src/cli/tolvane htmlhelp "$work/Shapes/Shapes.tlx" >/dev/null 2>&1 || true
fi
header="$(ls "$work/Shapes/Header Files/" | head -n 1)"
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$gui" "$shot" "$out" "${tab_args[@]}" \
  "$work/Shapes/Shapes.tlx" "$work/Shapes/Header Files/$header"
echo "screenshot: $out"
