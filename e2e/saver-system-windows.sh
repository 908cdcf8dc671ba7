#!/bin/bash
# The raise when the chosen program's first windows in the enumeration are not
# the one a person switches to. Win32 gives programs windows that Windows 3.1
# never had: hidden ones that system libraries make on the program's thread
# (such as the input method's "IME" window, owned by the program's window and
# so above it), topmost tool windows, owned windows. The saver passes over
# every window that a person could not switch to (visible, and unowned and no
# tool window, or marked as an application window), restores the program's
# window when it is minimized, and starts the program when it has no such
# window, as a program of the notification area is started again to show
# itself. The program here is PROBE, in each of those shapes, with another
# program over it.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin saver-system-windows
put_saver_choosing 'C:\SAMPLES' "$PROBE_EXE"
user_session

# A program's windows in the enumeration's order, one a line (PROBE windows).
program_windows() {
    run_program 20 0 "$PROBE_EXE" windows 'C:\windows.txt' >/dev/null
    tr -d '\r' <"$(host_path 'C:\windows.txt')" | grep -F '|C:\SAMPLES\PROBE.EXE'
}

# start_target <shape> <what> <first windows>: the chosen program, started as
# PROBE window Target <shape>, runs once its first windows in the enumeration
# are as given: "<visible> <class>|<title>;" for each, the program's file
# left out. WINDOWS is then its windows' lines of the listing.
start_target() {
    local started first
    wine_timeout 100 wine 'C:\SAMPLES\PROBE.EXE' window Target "$1" >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null &
    target_pid=$!
    started=$(scenario_now_ms)
    while :; do
        WINDOWS=$(program_windows)
        first=$(head -n "$(tr -cd ';' <<<"$3" | wc -c)" <<<"$WINDOWS" | cut -d' ' -f3,6- |
            sed 's/|C:\\SAMPLES\\PROBE\.EXE$//' | tr '\n' ';')
        [ "$first" = "$3" ] && break
        [ $(($(scenario_now_ms) - started)) -lt 20000 ] ||
            fail "PROBE window Target $1: its first windows in the enumeration are not $2: $WINDOWS"
        sleep 0.2
    done
    say "PROBE window Target $1 runs; its first windows in the enumeration are $2"
}

# Another program covers it (PROBE from elsewhere: not the chosen program).
cover_target() { # <screenshot name>
    wine_timeout 100 wine "$PROBE_EXE" window Cover cover >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null &
    cover_pid=$!
    wait_window 20 Cover
    sleep 1
    screenshot "$1"
    expect_pixel "$1" 250 200 128,0,0 "the other program over the chosen one"
}

# The programs end as a person would close them (taskkill sends WM_CLOSE to
# their windows).
end_programs() {
    local pid
    for pid in $(program_windows | cut -d' ' -f2 | sort -u) $(tr -d '\r' <"$(host_path 'C:\windows.txt')" | grep -F 'TessalyProbe|Cover|' | cut -d' ' -f2); do
        wine_timeout 20 wine taskkill /pid "$pid" >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null
    done
    wait "$target_pid" "$cover_pid" 2>/dev/null
    say "the program and the other ended"
}

# raise <screenshot name> <what>: the saver run, after which the program's
# teal window is seen over the other.
raise() {
    run_program 20 0 'C:\windows\TSLY.SCR' /s
    sleep 1
    screenshot "$1"
    expect_pixel "$1" 250 200 0,128,128 "$2"
}

# 1. Its input-method window first in the enumeration (hidden, owned by it).
start_target ime "its hidden IME window, then its own" \
    '0 IME|Default IME;1 TessalyProbe|Target;'
cover_target covered-ime
raise raised-ime "the program's own window, raised over the other"
end_programs

# 2. A topmost tool window and an owned window before its main window, both
# visible.
start_target tools "its tool window, its owned window, then its main window" \
    '1 Palette|Palette;1 Owned|Owned;1 TessalyProbe|Target;'
cover_target covered-tools
raise raised-tools "the program's main window, raised over the other"
end_programs

# 3. Its main window minimized: restored, over the other.
start_target minimized "its window" '1 TessalyProbe|Target;'
cover_target covered-minimized
raise raised-minimized "the program's window, restored over the other"
end_programs

# 4. Only a hidden window: the saver starts the program again (without
# arguments, as it starts any program), whose second start shows the first.
start_target hidden "its hidden window" '0 TessalyProbe|Target;'
cover_target covered-hidden
export TESSALY_PROBE_START=again
raise shown-hidden "the program's window, shown by its second start, over the other"
unset TESSALY_PROBE_START
# The second start has ended: C:\SAMPLES\PROBE.EXE runs once (the other
# program runs from the build's folder).
expect_processes PROBE.EXE 1
end_programs
scenario_end
