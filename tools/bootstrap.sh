#!/bin/bash
# Installs, on Debian 12, every package that building, running and testing
# Tessaly need. When they are all installed it does nothing (no apt-get at
# all); otherwise it installs the missing ones, which needs root.
set -euo pipefail

packages=(
    # Building: both platforms, the tests.
    cmake ninja-build g++ pkg-config git
    # The Windows build's step after each link (platform/win32/image_tables.py)
    # and the tools (tools/sizes, the bench's summaries).
    python3
    # The sanitized build and the fuzz targets: clang, and its runtime with
    # libFuzzer and the sanitizers.
    clang libclang-rt-14-dev
    mingw-w64 g++-mingw-w64-x86-64-posix
    googletest libmspack-dev libpng-dev libfreetype-dev fonts-liberation
    # Running the Windows build: Wine on a virtual X display, with the X
    # extensions that Wine's display driver loads, and Wine's own fonts
    # (without them the caption buttons show as the letters "0 2 r" and
    # dialog text is drawn in a stand-in face).
    wine wine64 fonts-wine xvfb xauth x11-utils
    libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1 libxxf86vm1 libxfixes3
    # Driving and looking at it: keys and clicks, screenshots, the compressed
    # files of the distribution disk.
    xdotool imagemagick mscompress
)

if ! command -v dpkg-query >/dev/null; then
    echo "bootstrap: this is not a Debian system; install by hand: ${packages[*]}" >&2
    exit 1
fi

declare -A installed
while read -r status package; do
    [ "$status" = ii ] && installed[$package]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
    [ -n "${installed[$package]:-}" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "bootstrap: missing packages, and installing them needs root:" >&2
    echo "  sudo $0" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
