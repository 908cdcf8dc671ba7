#!/bin/bash
# What today's Windows starts the saver with, and what it no longer tells it:
# "/p <window>" (a preview, asked for whenever a person selects the saver in
# the display settings) ends at once with 0 and opens no dialog, while a bare
# "/p" typed by a person opens the configuration dialog; "/c:<window>" opens
# the dialog too. A saver run while the configuration dialog is open makes no
# window (it starts no program); of two saver runs started at once, one does.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin saver-entry
put_saver
put_files 'C:\SAMPLES' "$PRISM_EXE"
write_ini control.ini '[Screen Saver.Tessaly]
PWProtected=0
Program Path=C:\SAMPLES\PRISM.EXE'

# The preview: no dialog waits for a person, so the run ends by itself.
run_program 20 0 'C:\windows\TSLY.SCR' /p 65552
run_program 20 0 'C:\windows\TSLY.SCR' /P:65552
run_program 20 0 'C:\windows\TSLY.SCR' -p 131090
expect_processes PRISM.EXE 0

# A person's "/p", and "/c:<window>" for a number that names no window: the
# dialog opens (unowned), and Esc ends the run with 1.
for line in '/p' '/c:1'; do
    start_program 60 'C:\windows\TSLY.SCR' "$line"
    wait_window 20 'Configure Tessaly'
    press "$WINDOW" Escape
    wait_program 1
done

# While the dialog is open, a saver run makes no window and starts nothing.
start_program 60 'C:\windows\TSLY.SCR'
wait_window 20 'Configure Tessaly'
dialog=$WINDOW
run_program 20 0 'C:\windows\TSLY.SCR' /s
sleep 1
expect_processes PRISM.EXE 0
press "$dialog" Escape
wait_program 1

# Two saver runs at once: one makes the window and starts the program.
runs=()
for run in 1 2; do
    wine_timeout 20 wine 'C:\windows\TSLY.SCR' /s >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null &
    runs+=($!)
done
for pid in "${runs[@]}"; do
    wait "$pid" || fail "a saver run of the two exited with $?"
done
say "both saver runs ended"
wait_window 20 'Prism'
sleep 1
expect_processes PRISM.EXE 1
scenario_end
