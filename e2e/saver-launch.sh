#!/bin/bash
# The saver as the platform runs it, installed as TSLY.SCR in the Windows
# directory with Program Path naming a sample program: the first run starts
# the program maximized; a second run while it runs starts nothing new and
# brings its window back to the top. Each time the window log shows the
# foreground going from the saver to the program, and to no other window, and
# no window of an input method in the saver's process.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin saver-launch
put_saver_choosing 'C:\SAMPLES' "$PRISM_EXE"
user_session
watch_windows

# Not running: started, maximized.
expect_processes PRISM.EXE 0
window_log_clear
run_program 20 0 'C:\windows\TSLY.SCR' /s
wait_window 20 Prism
prism=$WINDOW
sleep 1
expect_handover started PRISM.EXE
# The saver's run has no input method (platform/win32/saver_entry.cpp): no
# window of one, nor of the COM that it would set up for the thread.
expect_no_window_of started TSLY.SCR 'IME|OleMainThreadWndClass'
screenshot launched
expect_processes PRISM.EXE 1
# Maximized: its bands fill the screen, from the red at the left to the
# violet at the right.
expect_pixel launched 40 400 228,3,3 "Prism's red band at the left edge"
expect_pixel launched 1000 400 117,7,135 "Prism's violet band at the right edge"

# Another program's window comes over it.
start_program 60 "$PROBE_EXE" window Other
wait_window 20 Other
sleep 1
screenshot covered
expect_pixel covered 250 200 0,128,128 "the other window over Prism"

# Running: nothing new starts, and Prism comes back to the top.
window_log_clear
run_program 20 0 'C:\windows\TSLY.SCR' /s
sleep 1
expect_handover raised PRISM.EXE
expect_no_window_of raised TSLY.SCR 'IME|OleMainThreadWndClass'
screenshot raised
expect_processes PRISM.EXE 1
expect_pixel raised 250 200 255,140,0 "Prism's orange band, above the other window"
expect_pixel raised 1000 400 117,7,135 "Prism, still maximized"
scenario_end
