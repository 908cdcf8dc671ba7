#!/bin/bash
# Smoke: the Windows-built TSLY.EXE and SETUP.EXE start under Wine and end
# with exit code 0 within a few seconds, the installer once a person has left
# it.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin smoke
put_files 'C:\SMOKE' "$TSLY_EXE" "$SETUP_EXE"

# The saver as the platform starts it. No Program Path is set, so it has
# nothing to raise or start and ends at once.
run_program 15 0 'C:\SMOKE\TSLY.EXE' /s

# The installer as a person starts it and leaves it at once: Esc in the
# welcome dialog, then Enter in the closing one.
start_program 30 'C:\SMOKE\SETUP.EXE'
wait_window 20 'Tessaly Setup'
screenshot welcome
press "$WINDOW" Escape
wait_window_gone 10 "$WINDOW"
wait_window 20 'Tessaly Setup'
screenshot not-installed
press "$WINDOW" Return
wait_program 0

scenario_end
