#!/bin/bash
# Install again: a machine in daily use, whose C:\TSLY already holds two files
# of the person's named like the installer's side copies (TSLY.EX~ and
# TSLY.EX$). Tessaly is installed from the disk, then installed again over
# itself: both runs end installed, the person's files are untouched, the
# installed files are the build's, and the second run leaves one entry, one
# section and one Program Manager item, and nothing beside the files.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin install-again
. "$(dirname "$0")/installing.sh"
put_disk

mkdir -p "$DRIVE_C/tsly" || fail "could not make C:\\tsly"
printf 'the person'"'"'s own, with a tilde\r\n' >"$DRIVE_C/tsly/TSLY.EX~"
printf 'the person'"'"'s own, with a dollar\r\n' >"$DRIVE_C/tsly/TSLY.EX\$"
cp -- "$DRIVE_C/tsly/TSLY.EX~" "$SCENARIO_DIR/tilde.before"
cp -- "$DRIVE_C/tsly/TSLY.EX\$" "$SCENARIO_DIR/dollar.before"
say "C:\\tsly holds the person's TSLY.EX~ and TSLY.EX\$"

# expect_persons_files: both of the person's files are as they were.
expect_persons_files() {
    cmp -s "$DRIVE_C/tsly/TSLY.EX~" "$SCENARIO_DIR/tilde.before" || fail "the person's TSLY.EX~ changed or went"
    cmp -s "$DRIVE_C/tsly/TSLY.EX\$" "$SCENARIO_DIR/dollar.before" || fail "the person's TSLY.EX\$ changed or went"
    say "the person's TSLY.EX~ and TSLY.EX\$ are as they were"
}

# expect_installation: the build's files, and nothing else in C:\tsly but the
# person's two.
expect_installation() {
    local left
    expect_installed_file 'C:\tsly\TSLY.EXE' "$TSLY_EXE"
    expect_installed_file 'C:\windows\TSLY.scr' "$TSLY_EXE"
    expect_installed_file 'C:\tsly\PRISM.exe' "$PRISM_EXE"
    expect_installed_file 'C:\tsly\TIDES.exe' "$TIDES_EXE"
    left=$(cd "$DRIVE_C/tsly" && ls | tr 'a-z' 'A-Z' | grep -vxE 'TSLY\.EXE|PRISM\.EXE|TIDES\.EXE|TSLY\.EX~|TSLY\.EX\$')
    [ -z "$left" ] || fail "left in C:\\tsly: $left"
    left=$(cd "$WINDOWS_DIR" && ls | tr 'a-z' 'A-Z' | grep -E '^TSLY\.' | grep -vx 'TSLY\.SCR')
    [ -z "$left" ] || fail "left in C:\\windows: $left"
    say "nothing beside the installed files"
    expect_persons_files
}

setup_to_copy 1-welcome 1-destination
leave_installed 1-group 1-installed
expect_installation

setup_to_copy 2-welcome 2-destination
leave_installed 2-group 2-installed
expect_installation
expect_ini system.ini boot SCRNSAVE.EXE 'C:\WINDOWS\TSLY.SCR'
expect_ini_lines system.ini '^[[:space:]]*scrnsave\.exe[[:space:]]*=' 1
expect_ini_lines control.ini '^[[:space:]]*\[[[:space:]]*screen saver\.tessaly[[:space:]]*\]' 1
expect_ini_lines control.ini '^[[:space:]]*program path[[:space:]]*=' 1
items=$(find "$DRIVE_C/users" -path '*/Start Menu/Programs/Tessaly/*.lnk' 2>/dev/null | wc -l)
[ "$items" -eq 1 ] || fail "the group Tessaly holds $items items, expected 1"
say "the group Tessaly holds one item"
scenario_end
