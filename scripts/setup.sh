#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Tolvane need.
# Idempotent: does nothing when everything is there; runs apt-get update only when a
# package is missing. Extra package names may be passed as arguments.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev
  libjpeg62-turbo-dev
  libmimalloc-dev
  clang libclang-rt-14-dev   # libFuzzer targets
  libclang-19-dev            # the clang header scanner (--scanner clang)
  unifont                    # chart glyphs beyond ASCII
  unicode-data               # Han variants for the GB/Big5 table generator
  python3 python3-aiosmtpd   # SMTP peer for the mail tests
  fp-utils                   # chmcmd: compiles HTML Help projects
  qt6-base-dev               # the desktop program
  libqscintilla2-qt6-dev     # the desktop program's source editor
  libx11-dev                 # lock-key panes from the X server (XKB)
  xvfb xauth                 # screenshots of the desktop program
  chromium                   # browser tests and benchmark of the search page
  xdg-utils                  # xdg-open and xdg-mime: pages and help files open in the desktop's programs
  dpkg-dev                   # cpack's dependency scan for the Debian package
  man-db groff-base          # the manual pages are checked with man --warnings
  bash-completion            # where the completion script goes, and its test
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
