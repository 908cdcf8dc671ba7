#!/bin/bash
# Runs a Windows test program under Wine for CTest (the Windows build's
# CMAKE_CROSSCOMPILING_EMULATOR): run-exe.sh PROGRAM.exe [ARGS...].
# The program gets a prefix of its own, copied from the run's template (some
# tests write INI files into the Windows directory), its own display, a time
# limit (TESSALY_WINE_TIMEOUT seconds, 120 by default), and always ends with
# its prefix's wineserver. The exit code is the program's (124: out of time).
# The prefix is removed after a pass and kept after a failure.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

[ $# -ge 1 ] || { echo "usage: run-exe.sh PROGRAM.exe [ARGS...]" >&2; exit 2; }
mkdir -p "$wine_root/jobs"
job=$(mktemp -d "$wine_root/jobs/$(basename "$1" .exe).XXXXXX")
wine_template_copy "$job/prefix" || exit 1
wine_job_start "$job" "$job/prefix" || exit 1
limit=${TESSALY_WINE_TIMEOUT:-120}
wine_timeout "$limit" wine "$@"
status=$?
[ $status -eq 124 ] && echo "$(basename "$1") did not end within $limit s" >&2
wine_job_end || { [ $status -eq 0 ] && status=1; }
if [ $status -eq 0 ]; then
    rm -rf "$job"
else
    echo "its Wine prefix is kept in $job/prefix" >&2
fi
exit $status
