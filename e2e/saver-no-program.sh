#!/bin/bash
# The saver with no Program Path: it ends at once with exit code 0 and
# starts nothing.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin saver-no-program
put_saver
put_files 'C:\SAMPLES' "$PRISM_EXE"
write_ini control.ini '[Screen Saver.Tessaly]
PWProtected=0'
user_session
run_program 20 0 'C:\windows\TSLY.SCR' /s
sleep 1
expect_processes PRISM.EXE 0
expect_processes TSLY.SCR 0
screenshot ended
scenario_end
