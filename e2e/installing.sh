# What the install scenarios share: the distribution disk in drive A:, the
# installer worked with the keyboard as a person works it, and its closing
# dialog told apart by what it says. Sourced by a scenario after
# tools/wine/scenario.sh, once scenario_begin has run.

GOODINST_TEXT='Tessaly was successfully installed.'
BADINST_TEXT='Tessaly was not successfully installed.'

# put_disk: a copy of the build's distribution disk, so that the run cannot
# change the build's, in drive A:.
put_disk() {
    local disk=${TESSALY_DISK:-$wine_build/dist/disk}
    [ -f "$disk/SETUP.EXE" ] || fail "no distribution disk in $disk (the windows build makes it)"
    mkdir -p "$SCENARIO_DIR/disk" && cp -- "$disk"/* "$SCENARIO_DIR/disk/" || fail "could not copy the disk"
    ln -sfn "$SCENARIO_DIR/disk" "$wine_prefix/dosdevices/a:" || fail "could not put the disk in drive A:"
    say "the disk in drive A: $(cd "$SCENARIO_DIR/disk" && ls | tr '\n' ' ')"
}

# setup_to_copy <welcome shot> <destination shot>: starts A:\SETUP.EXE and
# goes on from the welcome dialog and with the proposed folder, C:\TSLY, with
# Enter; a screenshot of each dialog.
setup_to_copy() {
    start_program 60 'A:\SETUP.EXE'
    wait_window 20 'Tessaly Setup'
    screenshot "$1"
    press "$WINDOW" Return
    wait_window_gone 10 "$WINDOW"
    wait_window 20 'Tessaly Setup'
    screenshot "$2"
    press "$WINDOW" Return
    wait_window_gone 10 "$WINDOW"
}

# leave_installed <group shot> <closing shot>: Program Manager shows the group
# that it made, over everything, up to a second after the command, also after
# the closing dialog has come (docs/wine.md). The closing dialog, under it or
# not, says that Tessaly was installed; the person closes the group's window
# with the close button at the right of its caption, then leaves the closing
# dialog with Enter, and the installer ends with 0. The closing dialog's text
# is read while the group's window is still there: its end could take Wine's
# desktop with it, before each session held its own (docs/wine.md).
leave_installed() {
    local group
    wait_window 30 Tessaly
    group=$WINDOW
    wait_window 20 'Tessaly Setup'
    expect_window_text 'Tessaly Setup' "$GOODINST_TEXT"
    screenshot "$1"
    window_geometry "$group"
    click_at $((X + WIDTH - 13)) $((Y + 13))
    wait_window_gone 10 "$group"
    leave_closing_dialog "$2"
}

# leave_not_installed <closing shot>: the closing dialog says that Tessaly was
# not installed; the person leaves it with Enter, and the installer ends with 0.
leave_not_installed() {
    wait_window 20 'Tessaly Setup'
    expect_window_text 'Tessaly Setup' "$BADINST_TEXT"
    leave_closing_dialog "$1"
}

# leave_closing_dialog <shot>: Enter in the closing dialog (WINDOW), and the
# installer's end.
leave_closing_dialog() {
    screenshot "$1"
    output_mark
    press "$WINDOW" Return
    wait_program_despite_wine_x_error
}

# Under load, Wine's X11 driver sometimes aborts the ending installer after
# Program Manager's group window was shown: Xlib reports BadWindow for
# X_UnmapWindow of the desktop's cursor-clip window and ends the process with
# 1, and the program's own exit code is lost (docs/wine.md). That end alone,
# printed after the closing dialog's last key (output_mark), is taken for the
# program's; any other code fails.
wait_program_despite_wine_x_error() {
    local status after
    wait "$program_pid"
    status=$?
    program_pid=
    after=$(output_since_mark)
    if [ $status -eq 1 ] && grep -q 'BadWindow' <<<"$after" && grep -q 'X_UnmapWindow' <<<"$after"; then
        say "$program_label ended by Wine's X11 driver (BadWindow in X_UnmapWindow): its own exit code is lost"
        return 0
    fi
    program_outcome "$program_label" 0 $status "$program_limit" "$program_started"
}

# expect_installed_file <DOS path> <build's file>: the file is the build's,
# byte for byte.
expect_installed_file() {
    cmp -s "$(host_path "$1")" "$2" || fail "$1 is not ${2##*/} of the build"
    say "$1 is ${2##*/} of the build, byte for byte"
}

# expect_ini_lines <file> <ERE> <count>: so many lines of a profile file of the
# Windows directory match (letter case aside).
expect_ini_lines() {
    local n
    n=$(tr -d '\r' <"$(host_path "C:\\windows\\$1")" | grep -ciE "$2")
    [ "$n" -eq "$3" ] || fail "$1 has $n lines like $2, expected $3"
    say "$1 has $n line(s) like $2"
}
