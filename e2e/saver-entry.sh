#!/bin/bash
# What today's Windows starts the saver with, and what it no longer tells it:
# "/p <window>" (a preview, asked for whenever a person selects the saver in
# the display settings) ends at once with 0 and opens no dialog, while a bare
# "/p" typed by a person opens the configuration dialog; "/c:<window>" opens
# the dialog too, owned by that window when it lives. A saver run while the
# configuration dialog is open makes no window (it starts no program); of two
# saver runs started at once, one does.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin saver-entry
put_saver
put_files 'C:\SAMPLES' "$PRISM_EXE"
write_ini control.ini '[Screen Saver.Tessaly]
PWProtected=0
Program Path=C:\SAMPLES\PRISM.EXE'
user_session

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

# "/c:<window>" for a live window, as the display settings pass it: the
# dialog is owned by that window, which is disabled while the dialog is open.
listing() { # <DOS file> <title>: the line of PROBE's window listing for it
    tr -d '\r' <"$(host_path "$1")" | grep -F "|$2|" | head -1
}
wine_timeout 60 wine "$PROBE_EXE" window Settings >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null &
wait_window 20 Settings
run_program 20 0 "$PROBE_EXE" windows 'C:\before.txt'
settings=$(listing 'C:\before.txt' Settings | cut -d' ' -f1)
[ -n "$settings" ] || fail "the window Settings is not in the listing"
start_program 60 'C:\windows\TSLY.SCR' "/c:$((16#$settings))"
wait_window 20 'Configure Tessaly'
run_program 20 0 "$PROBE_EXE" windows 'C:\during.txt'
read -r _ _ _ _ owner _ <<<"$(listing 'C:\during.txt' 'Configure Tessaly')"
[ "$owner" = "$settings" ] || fail "the dialog's owner is $owner, not the window Settings ($settings)"
read -r _ _ _ enabled _ <<<"$(listing 'C:\during.txt' Settings)"
[ "$enabled" = 0 ] || fail "the window Settings is not disabled while the dialog is open"
say "the dialog is owned by Settings ($settings), which is disabled meanwhile"
press "$WINDOW" Escape
wait_program 1
run_program 20 0 "$PROBE_EXE" windows 'C:\after.txt'
read -r _ _ _ enabled _ <<<"$(listing 'C:\after.txt' Settings)"
[ "$enabled" = 1 ] || fail "the window Settings is still disabled after the dialog"

# While the dialog is open, a saver run makes no window and starts nothing.
start_program 60 'C:\windows\TSLY.SCR'
wait_window 20 'Configure Tessaly'
dialog=$WINDOW
run_program 20 0 'C:\windows\TSLY.SCR' /s
sleep 1
expect_processes PRISM.EXE 0
press "$dialog" Escape
wait_program 1

# Two saver runs at once (made together, held, and let go at the same moment
# by PROBE): one makes the window and starts the program.
run_program 20 0 "$PROBE_EXE" together 2 'C:\windows\TSLY.SCR /s'
say "both saver runs ended"
wait_window 20 'Prism'
sleep 1
expect_processes PRISM.EXE 1
scenario_end
