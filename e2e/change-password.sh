#!/bin/bash
# The change-password dialog of the Windows build, through GATE.EXE (which
# installs the help hook and runs the dialog as its caller does), worked with
# real keys: in set mode a new password typed twice in different letter case
# is stored, as the user's own (in the user's registry); in change mode a wrong old password brings message 1006 and
# writes nothing; the unlock dialog accepts the new password; F1 asks Wine's
# help for control.hlp, which starts and says that it cannot find the file
# (message 1008 shows only where help does not start). Closing the dialog
# after that blocks in Wine's WinHelp(HELP_QUIT) (docs/wine.md), so that run
# is the last and the scenario's end stops it.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin change-password
put_files 'C:\TESSALY' "$GATE_EXE"
write_ini control.ini '[Screen Saver.Tessaly]
PWProtected=1'
keep_copy 'C:\windows\control.ini'
user_session

# Set mode: no password stored.
start_program 60 'C:\TESSALY\GATE.EXE' change
wait_window 20 'Change Password'
dialog=$WINDOW
sleep 1
screenshot set-mode
type_password "$dialog" Secret
press "$dialog" Tab
type_password "$dialog" SECRET
press "$dialog" Return
wait_program 1
# SECREQ is the stored form of the password Secret. It is the user's own, in
# the user's registry; the Windows directory's CONTROL.INI stays as it was.
expect_reg 'HKCU\Control Panel\ScreenSaver' Password SECREQ
expect_unchanged 'C:\windows\control.ini'

# Change mode: a wrong old password.
start_program 60 'C:\TESSALY\GATE.EXE' change
wait_window 20 'Change Password'
dialog=$WINDOW
type_password "$dialog" Wrong
press "$dialog" Tab
type_password "$dialog" Other
press "$dialog" Tab
type_password "$dialog" Other
press "$dialog" Return
wait_windows 20 'Change Password' 2
message=$(grep -vx "$dialog" <<<"$WINDOWS")
sleep 1
screenshot wrong-old-password
press "$message" Return
wait_window_gone 20 "$message"
press "$dialog" Escape
wait_program 0
expect_reg 'HKCU\Control Panel\ScreenSaver' Password SECREQ

# The unlock dialog of the same user accepts the new password, in small
# letters.
start_program 60 'C:\TESSALY\GATE.EXE' ask
wait_window 20 Tessaly
type_password "$WINDOW" secret
press "$WINDOW" Return
wait_program 1
# F1 in the dialog: Wine's help starts for control.hlp.
start_program 120 'C:\TESSALY\GATE.EXE' change
wait_window 20 'Change Password'
dialog=$WINDOW
press "$dialog" F1
wait_window 30 ERROR
help=$WINDOW
sleep 1
screenshot help
press "$help" n
wait_window_gone 20 "$help"
if timeout 5 xdotool search --onlyvisible --name '^Tessaly$' >/dev/null 2>&1; then
    fail "message 1008 is shown, but Wine's help started"
fi
say "no message 1008: help started"
scenario_end
