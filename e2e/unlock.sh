#!/bin/bash
# The unlock gate of the Windows build, through GATE.EXE (the saver window
# made from the saver's sources, which asks the gate at once): the unlock
# dialog appears centred on the screen and takes real keys; the right password,
# typed in another letter case, lets the gate answer 1; a wrong one shows the
# notice, and OK there leaves the gate answering 0 with no dialog shown. The
# password is the Windows directory's: the user has none of their own.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin unlock
put_files 'C:\TESSALY' "$GATE_EXE"
# SECREQ is the stored form of the password Secret.
write_ini control.ini '[Screen Saver.Tessaly]
PWProtected=1
[ScreenSaver]
Password=SECREQ'
user_session

expect_centred() { # <window id>
    window_geometry "$1"
    local screen_width screen_height
    read -r screen_width screen_height < <(timeout 5 xdotool getdisplaygeometry)
    [ "$X" -eq $((screen_width / 2 - WIDTH / 2)) ] && [ "$Y" -eq $((screen_height / 2 - HEIGHT / 2)) ] ||
        fail "the unlock dialog is at $X,$Y ($WIDTH x $HEIGHT), not centred on $screen_width x $screen_height"
    say "the unlock dialog is centred: $X,$Y ($WIDTH x $HEIGHT) on $screen_width x $screen_height"
}

# The right password, in small letters.
start_program 60 'C:\TESSALY\GATE.EXE' ask
wait_window 20 Tessaly
dialog=$WINDOW
sleep 1
screenshot unlock
expect_centred "$dialog"
type_password "$dialog" secret
sleep 0.5
screenshot typed
press "$dialog" Return
wait_program 1

# A wrong password: the notice, over the unlock dialog.
start_program 60 'C:\TESSALY\GATE.EXE' ask
wait_window 20 Tessaly
dialog=$WINDOW
type_password "$dialog" Wrong
press "$dialog" Return
wait_windows 20 Tessaly 2
notice=$(grep -vx "$dialog" <<<"$WINDOWS")
sleep 1
screenshot notice
press "$notice" Return
wait_program 0
scenario_end
