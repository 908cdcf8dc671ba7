#!/bin/bash
# Runs a Windows test program under Wine for CTest (the windows build's
# CMAKE_CROSSCOMPILING_EMULATOR): in the run's Wine prefix and display, with a
# time limit, and always ending the prefix's wineserver.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
wine_prepare || exit 1
timeout --kill-after=5 "${TESSALY_WINE_TIMEOUT:-120}" wine "$@"
status=$?
wineserver -k 2>/dev/null
exit $status
