#!/bin/bash
# The saver with no Program Path: it ends by itself with exit code 0 (the
# run waits for its end, up to its limit) and starts nothing.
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
screenshot ended
scenario_end
