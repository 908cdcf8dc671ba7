#!/bin/bash
# Smoke: the Windows-built TSLY.EXE and SETUP.EXE start under Wine and end
# with exit code 0 within a few seconds.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin smoke
put_files 'C:\SMOKE' "$TSLY_EXE" "$SETUP_EXE"

# The saver as the platform starts it. No Program Path is set, so it has
# nothing to raise or start and ends at once.
run_program 15 0 'C:\SMOKE\TSLY.EXE' /s

# The installer as a person starts it. It is a placeholder yet: it shows no
# dialog and ends at once.
start_program 30 'C:\SMOKE\SETUP.EXE'
wait_program 0

scenario_end
