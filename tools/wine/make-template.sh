#!/bin/bash
# The start of a run of the Windows tests or of the main job: ends what an
# interrupted run left behind in the build tree and makes the run's template
# Wine prefix, which every job then copies (see wine-env.sh).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
wine_run_start
