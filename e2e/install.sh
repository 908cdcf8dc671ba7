#!/bin/bash
# Install: the distribution disk in drive A:, and a person who installs
# Tessaly from it with the keyboard (Continue, the proposed folder, Exit),
# then the platform that activates the saver that SYSTEM.INI names, twice:
# the chosen program starts maximized, then is raised, not started again.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin install
disk=${TESSALY_DISK:-$wine_build/dist/disk}
[ -f "$disk/SETUP.EXE" ] || fail "no distribution disk in $disk (the windows build makes it)"

# A copy of the disk, so that the run cannot change the build's.
mkdir -p "$SCENARIO_DIR/disk" && cp -- "$disk"/* "$SCENARIO_DIR/disk/" || fail "could not copy the disk"
ln -sfn "$SCENARIO_DIR/disk" "$wine_prefix/dosdevices/a:" || fail "could not put the disk in drive A:"
say "the disk in drive A: $(cd "$SCENARIO_DIR/disk" && ls | tr '\n' ' ')"

step_started=$(scenario_now_ms)
step_begin() { step_started=$(scenario_now_ms); }
step() { # <what>: the time of the step that ends here
    say "step: $1 took $(scenario_seconds "$step_started") s"
    step_started=$(scenario_now_ms)
}

start_program 60 'A:\SETUP.EXE'
wait_window 20 'Tessaly Setup'
screenshot 1-welcome
press "$WINDOW" Return
wait_window_gone 10 "$WINDOW"
wait_window 20 'Tessaly Setup'
screenshot 2-destination
step "welcome to destination"
press "$WINDOW" Return
wait_window_gone 10 "$WINDOW"
# Program Manager shows the group that it made, over everything; the person
# closes it, then leaves the installer from its closing dialog.
wait_window 30 Tessaly
screenshot 3-group
step "copying and registration"
press "$WINDOW" alt+F4
wait_window_gone 10 "$WINDOW"
wait_window 20 'Tessaly Setup'
screenshot 4-installed
press "$WINDOW" Return
# Under load, Wine's X11 driver sometimes aborts the ending installer after
# Program Manager's group window was shown: Xlib reports BadWindow for
# X_UnmapWindow of the desktop's cursor-clip window and ends the process with
# 1, and the program's own exit code is lost (docs/wine.md). That end alone
# is taken for the program's; any other code fails.
wait_program_despite_wine_x_error() {
    local status
    wait "$program_pid"
    status=$?
    program_pid=
    if [ $status -eq 1 ] && grep -q 'BadWindow' "$SCENARIO_DIR/output.log" &&
        grep -q 'X_UnmapWindow' "$SCENARIO_DIR/output.log"; then
        say "$program_label ended by Wine's X11 driver (BadWindow in X_UnmapWindow): its own exit code is lost"
        return 0
    fi
    program_outcome "$program_label" 0 $status "$program_limit" "$program_started"
}
wait_program_despite_wine_x_error

# What the installation left, as a person would look for it.
for file in 'C:\tsly\TSLY.EXE' 'C:\windows\TSLY.scr'; do
    cmp -s "$(host_path "$file")" "$TSLY_EXE" || fail "$file is not the saver of the build"
    say "$file is the saver of the build, byte for byte"
done
for program in PRISM TIDES; do
    built=${program}_EXE
    cmp -s "$(host_path "C:\\tsly\\$program.exe")" "${!built}" ||
        fail "C:\\tsly\\$program.exe is not the program of the build"
    say "C:\\tsly\\$program.exe is the program of the build, byte for byte"
done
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
