#!/bin/bash
# The configuration dialog as a person uses it: TSLY.EXE started without
# arguments (as Program Manager's item starts it) lists the programs of its
# folder; the person picks one with the arrow keys and presses Enter. The
# choice is the person's own: it is kept in the user's registry, where Win32
# keeps screen savers' settings, and the user's desktop settings name the
# saver as the active one; the Windows directory's INI files stay as the
# installer left them. The next saver run starts the program chosen. Where
# an administrator's policy turns screen saving off, OK says that the
# settings could not be saved, and the dialog stays open.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin configure
put_saver
put_files 'C:\TESSALY' "$TSLY_EXE" "$PRISM_EXE" "$TIDES_EXE"
# Files whose long names Windows 3.1 could not hold are not listed: the list
# would show "QUICK" for QUICK.START.EXE (between PRISM and TIDES) and OK would
# then name QUICK.exe, which is no file.
for name in QUICK.START.EXE 'QUICK START.EXE' QUICKSTART1.EXE; do
    cp -- "$PRISM_EXE" "$(host_path 'C:\TESSALY')/$name" || fail "could not make $name"
done
write_ini control.ini '[Screen Saver.Tessaly]
PWProtected=1
Program Path=C:\TESSALY\PRISM.EXE'
keep_copy 'C:\windows\control.ini'
keep_copy 'C:\windows\system.ini'
user_session

start_program 60 'C:\TESSALY\TSLY.EXE'
wait_window 20 'Configure Tessaly'
dialog=$WINDOW
sleep 1
screenshot dialog
# The list has the focus and PRISM selected; TIDES is the next entry.
press "$dialog" Down
sleep 0.5
screenshot tides-selected
press "$dialog" Return
wait_program 1

expect_reg 'HKCU\Control Panel\Screen Saver.Tessaly' 'Program Path' 'C:\TESSALY\TIDES.exe'
expect_reg 'HKCU\Control Panel\Screen Saver.Tessaly' PWProtected 0
# Win32 chooses the saver by the user's desktop settings.
expect_reg 'HKCU\Control Panel\Desktop' SCRNSAVE.EXE 'C:\windows\tsly.scr'
expect_reg 'HKCU\Control Panel\Desktop' ScreenSaveActive 1
expect_unchanged 'C:\windows\control.ini'
expect_unchanged 'C:\windows\system.ini'

# The saver as the platform then runs it: the program chosen starts.
run_program 20 0 'C:\windows\TSLY.SCR' /s
wait_window 20 Tides
sleep 1
screenshot launched
expect_processes TIDES.EXE 1
expect_processes PRISM.EXE 0

# An administrator's policy turns screen saving off (written here through
# Wine, which lets the account write it; on Windows only an administrator
# may): OK then says that the settings could not be saved, and the dialog
# stays open. The program chosen, written before, is kept.
wine_timeout 30 wine reg add 'HKCU\Software\Policies\Microsoft\Windows\Control Panel\Desktop' \
    /v ScreenSaveActive /d 0 /f >>"$SCENARIO_DIR/output.log" 2>&1 || fail "could not set the policy"
say "a policy turns screen saving off"
start_program 60 'C:\TESSALY\TSLY.EXE'
wait_window 20 'Configure Tessaly'
dialog=$WINDOW
press "$dialog" Up Return
wait_window 20 Tessaly
message=$WINDOW
sleep 1
screenshot not-saved
press "$message" Return
wait_window_gone 20 "$message"
window_shown "$dialog" || fail "the dialog closed after the message"
say "the dialog is still open"
press "$dialog" Escape
wait_program 1
expect_reg 'HKCU\Control Panel\Screen Saver.Tessaly' 'Program Path' 'C:\TESSALY\PRISM.exe'
expect_unchanged 'C:\windows\control.ini'
expect_unchanged 'C:\windows\system.ini'
scenario_end
