#!/bin/bash
# The configuration dialog as a person uses it: TSLY.EXE started without
# arguments (as Program Manager's item starts it) lists the programs of its
# folder; the person picks one with the arrow keys and presses Enter; the
# profile files then hold the choice and name the saver as the active one,
# and so do the user's desktop settings in the registry.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin configure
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

expect_ini control.ini 'Screen Saver.Tessaly' 'Program Path' 'C:\TESSALY\TIDES.exe'
expect_ini control.ini 'Screen Saver.Tessaly' PWProtected 0
expect_ini system.ini boot scrnsave.exe 'C:\windows\tsly.scr'
# Win32 chooses the saver by the user's desktop settings.
expect_reg 'HKCU\Control Panel\Desktop' SCRNSAVE.EXE 'C:\windows\tsly.scr'
expect_reg 'HKCU\Control Panel\Desktop' ScreenSaveActive 1
scenario_end
