#!/bin/bash
# The raise when the chosen program's first window in the enumeration is one
# that the system made for it: a hidden window of the class "IME", owned by
# the program's window and so above it. Wine makes such a window for every
# GUI thread but places it below the program's first window, so the program
# here is PROBE, which makes one above its window as Windows does. The saver
# passes over that window and raises the program's own.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin saver-system-windows
put_saver
put_files 'C:\SAMPLES' "$PROBE_EXE"
write_ini control.ini '[Screen Saver.Tessaly]
PWProtected=0
Program Path=C:\SAMPLES\PROBE.EXE'

# The chosen program, with its input-method window first in the enumeration.
wine_timeout 60 wine 'C:\SAMPLES\PROBE.EXE' window Target ime >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null &
wait_window 20 Target
run_program 20 0 "$PROBE_EXE" windows 'C:\windows.txt'
first=$(tr -d '\r' <"$(host_path 'C:\windows.txt')" | grep -F '|C:\SAMPLES\PROBE.EXE' | head -1)
case $first in
*' 0 1 '*' IME|Default IME|C:\SAMPLES\PROBE.EXE') say "the program's first window in the enumeration: $first" ;;
*) fail "the program's first window in the enumeration is not its hidden IME window: $first" ;;
esac

# Another program covers it (PROBE from elsewhere: not the chosen program).
start_program 60 "$PROBE_EXE" window Cover cover
wait_window 20 Cover
sleep 1
screenshot covered
expect_pixel covered 250 200 128,0,0 "the other program over the chosen one"

run_program 20 0 'C:\windows\TSLY.SCR' /s
sleep 1
screenshot raised
expect_pixel raised 250 200 0,128,128 "the program's own window, raised over the other"
scenario_end
