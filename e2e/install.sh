#!/bin/bash
# Install: the distribution disk in drive A:, and a person who installs
# Tessaly from it with the keyboard (Continue, the proposed folder, Exit),
# then the platform that activates the saver that SYSTEM.INI names, twice:
# the chosen program starts maximized, then is raised, not started again.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin install
. "$(dirname "$0")/installing.sh"
put_disk

step_started=$(scenario_now_ms)
step_begin() { step_started=$(scenario_now_ms); }
step() { # <what>: the time of the step that ends here
    say "step: $1 took $(scenario_seconds "$step_started") s"
    step_started=$(scenario_now_ms)
}

setup_to_copy 1-welcome 2-destination
step "welcome to copying"
# Program Manager shows the group that it made, over everything; the person
# closes it, then leaves the installer from its closing dialog, which says
# that Tessaly was installed.
leave_installed 3-group 4-installed
step "copying, registration and leaving"

# What the installation left, as a person would look for it.
expect_installed_file 'C:\tsly\TSLY.EXE' "$TSLY_EXE"
expect_installed_file 'C:\windows\TSLY.scr' "$TSLY_EXE"
expect_installed_file 'C:\tsly\PRISM.exe' "$PRISM_EXE"
expect_installed_file 'C:\tsly\TIDES.exe' "$TIDES_EXE"
expect_ini system.ini boot SCRNSAVE.EXE 'C:\WINDOWS\TSLY.SCR'
expect_reg 'HKCU\Control Panel\Desktop' SCRNSAVE.EXE 'C:\WINDOWS\TSLY.SCR'
expect_reg 'HKCU\Control Panel\Desktop' ScreenSaveActive 1
expect_ini control.ini 'Screen Saver.Tessaly' PWProtected 0
chosen=$(ini_value control.ini 'Screen Saver.Tessaly' 'Program Path') || fail "no Program Path"
case $chosen in
'C:\TSLY\PRISM.EXE') chosen_name=PRISM.EXE chosen_title=Prism ;;
'C:\TSLY\TIDES.EXE') chosen_name=TIDES.EXE chosen_title=Tides ;;
*) fail "Program Path is \"$chosen\", not a program of the disk" ;;
esac
say "control.ini [Screen Saver.Tessaly] Program Path=$chosen"
item=$(find "$DRIVE_C/users" -path '*/Start Menu/Programs/Tessaly/Tessaly.lnk' -print -quit 2>/dev/null)
[ -n "$item" ] || fail "no Program Manager item Tessaly in a group Tessaly"
grep -qai 'tsly\\TSLY.EXE' "$item" || fail "the item Tessaly does not point at TSLY.EXE"
say "Program Manager group Tessaly, item Tessaly: ${item#"$DRIVE_C"/}"
step "checking the installation"

# The platform activates the saver: the file that SYSTEM.INI names, with /s.
saver=$(ini_value system.ini boot SCRNSAVE.EXE)
expect_processes "$chosen_name" 0
step_begin
run_program 20 0 "$saver" /s
wait_window 20 "$chosen_title"
step "saver run, program started"
sleep 1
screenshot 5-started
expect_processes "$chosen_name" 1

# Another window over it, then the saver again: the program comes back.
start_program 60 "$PROBE_EXE" window Other
wait_window 20 Other
step_begin
run_program 20 0 "$saver" /s
step "saver run, program raised"
sleep 1
screenshot 6-raised
expect_processes "$chosen_name" 1
expect_pixel 6-raised 250 200 "$(pixel 5-started 250 200)" "$chosen_title back over the other window"
scenario_end
