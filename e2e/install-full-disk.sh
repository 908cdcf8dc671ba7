#!/bin/bash
# Install onto a full disk: C:\TSLY is a small disk of its own (a tmpfs, which
# needs root to mount) that holds an older installation of Tessaly and is
# nearly full. The installation from the disk cannot copy every file there:
# the person is told ("Error copying Tessaly files!", then "Tessaly was not
# successfully installed."), the installer ends with 0, each older file is
# there byte for byte or replaced by the new one whole, nothing is left
# beside them, SYSTEM.INI is untouched and no Tessaly section is written.
. "$(dirname "$0")/../tools/wine/scenario.sh"
# A disk that an earlier run could not take away would keep its prefix.
umount -l "$wine_build/e2e/install-full-disk/prefix/drive_c/tsly" 2>/dev/null
scenario_begin install-full-disk
. "$(dirname "$0")/installing.sh"
put_disk

disk=$DRIVE_C/tsly
mkdir -p "$disk" || fail "could not make C:\\tsly"
mount -t tmpfs -o size=192k tmpfs "$disk" 2>>"$SCENARIO_DIR/output.log" ||
    fail "could not mount a small disk at C:\\tsly (a tmpfs: this scenario runs as root)"
# The disk goes whatever the end; a lazy unmount does not wait for Wine.
trap 'status=$?; umount -l "$disk" 2>/dev/null; (exit $status); scenario_exit' EXIT
say "C:\\tsly is a disk of 192 KiB of its own"

# The older installation: a smaller saver and smaller programs, of one page
# each, each of other bytes.
for name in TSLY.EXE PRISM.EXE TIDES.EXE; do
    head -c 4000 /dev/urandom >"$disk/$name" || fail "could not write the older $name"
    cp -- "$disk/$name" "$SCENARIO_DIR/$name.older"
done
cp -- "$disk/TSLY.EXE" "$WINDOWS_DIR/TSLY.SCR" && cp -- "$disk/TSLY.EXE" "$SCENARIO_DIR/TSLY.SCR.older" ||
    fail "could not put the older saver's copy"
cp -- "$WINDOWS_DIR/system.ini" "$SCENARIO_DIR/system.ini.before" 2>/dev/null || : >"$SCENARIO_DIR/system.ini.before"
# Nearly full, in pages of the disk: room for the new TSLY.EXE beside the
# older one, and for the larger new program after it. Once the saver is
# replaced, the larger program's room and the older saver's page are free;
# once the first program is replaced, two pages at most; the second program,
# of more than two pages, does not fit. Counted from the files' sizes, so that
# it holds whatever size the programs have.
pages() { echo $(( ($(stat -c %s "$1") + 4095) / 4096 )); }
saver_pages=$(pages "$TSLY_EXE")
program_pages=$(pages "$PRISM_EXE")
[ "$(pages "$TIDES_EXE")" -gt "$program_pages" ] && program_pages=$(pages "$TIDES_EXE")
[ "$(pages "$PRISM_EXE")" -gt 2 ] && [ "$(pages "$TIDES_EXE")" -gt 2 ] ||
    fail "the programs are too small to fill the disk: each must take more than two pages"
dd if=/dev/zero of="$disk/FILLER" bs=4096 2>/dev/null
room=$(( (saver_pages + program_pages) * 4096 ))
truncate -s "-$room" "$disk/FILLER" || fail "could not leave room on the disk"
say "the older installation in C:\\tsly, $(df -B1 --output=avail "$disk" | tail -1) bytes free"

setup_to_copy 1-welcome 2-destination
wait_window 60 Error
screenshot 3-error
expect_window_text Error 'Error copying Tessaly files!'
press "$WINDOW" Return
wait_window_gone 10 "$WINDOW"
leave_not_installed 4-not-installed

for name in TSLY.EXE PRISM.EXE TIDES.EXE; do
    case $name in
    TSLY.EXE) built=$TSLY_EXE ;;
    PRISM.EXE) built=$PRISM_EXE ;;
    TIDES.EXE) built=$TIDES_EXE ;;
    esac
    file=$(host_path "C:\\tsly\\$name")
    if cmp -s "$file" "$SCENARIO_DIR/$name.older"; then
        say "C:\\tsly\\$name is the older one, byte for byte"
    elif cmp -s "$file" "$built"; then
        say "C:\\tsly\\$name is the new one, whole"
    else
        fail "C:\\tsly\\$name is neither the older file nor the new one"
    fi
done
cmp -s "$WINDOWS_DIR/TSLY.SCR" "$SCENARIO_DIR/TSLY.SCR.older" || fail "C:\\windows\\TSLY.SCR changed"
say "C:\\windows\\TSLY.SCR is the older one, byte for byte"
left=$(cd "$disk" && ls | tr 'a-z' 'A-Z' | grep -vxE 'TSLY\.EXE|PRISM\.EXE|TIDES\.EXE|FILLER')
[ -z "$left" ] || fail "left in C:\\tsly: $left"
say "nothing beside the files in C:\\tsly"
cmp -s "$WINDOWS_DIR/system.ini" "$SCENARIO_DIR/system.ini.before" || fail "SYSTEM.INI changed"
say "SYSTEM.INI is as it was"
! ini_value control.ini 'Screen Saver.Tessaly' 'Program Path' >/dev/null &&
    ! tr -d '\r' <"$(host_path 'C:\windows\control.ini')" 2>/dev/null | grep -qi '^\[screen saver\.tessaly\]' ||
    fail "a Tessaly section was written"
say "no Tessaly section in CONTROL.INI"
scenario_end
