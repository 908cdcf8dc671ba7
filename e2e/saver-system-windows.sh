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

# A program's windows in the enumeration's order, one a line (PROBE windows).
program_windows() {
    run_program 20 0 "$PROBE_EXE" windows 'C:\windows.txt' >/dev/null
    tr -d '\r' <"$(host_path 'C:\windows.txt')" | grep -F '|C:\SAMPLES\PROBE.EXE'
}

# The chosen program, started as PROBE window Target <shape>, running once
# the listing shows its window <class|title> (its main window when not given);
# WINDOWS is then its windows' lines of the listing.
start_target() {
    local started last=${2:-TessalyProbe|Target}
    wine_timeout 100 wine 'C:\SAMPLES\PROBE.EXE' window Target "$1" >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null &
    target_pid=$!
    started=$(scenario_now_ms)
    until WINDOWS=$(program_windows) && grep -qF " $last|" <<<"$WINDOWS"; do
        [ $(($(scenario_now_ms) - started)) -lt 20000 ] || fail "PROBE window Target $1 made no window within 20 s"
        sleep 0.2
    done
    say "PROBE window Target $1 runs"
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
start_target ime
case $(head -1 <<<"$WINDOWS") in
*' 0 1 '*' IME|Default IME|C:\SAMPLES\PROBE.EXE') say "the program's first window in the enumeration: its hidden IME window" ;;
*) fail "the program's first window in the enumeration is not its hidden IME window: $WINDOWS" ;;
esac
cover_target covered-ime
raise raised-ime "the program's own window, raised over the other"
end_programs

# 2. A topmost tool window and an owned window before its main window, both
# visible.
start_target tools 'Owned|Owned'
case $(head -2 <<<"$WINDOWS" | cut -d' ' -f3,6- | tr '\n' ';') in
'1 Palette|Palette|C:\SAMPLES\PROBE.EXE;1 Owned|Owned|C:\SAMPLES\PROBE.EXE;')
    say "the program's first windows in the enumeration: its tool window, its owned window" ;;
*) fail "the program's first windows in the enumeration are not its tool and owned windows: $WINDOWS" ;;
esac
cover_target covered-tools
raise raised-tools "the program's main window, raised over the other"
end_programs

# 3. Its main window minimized: restored, over the other.
start_target minimized
cover_target covered-minimized
raise raised-minimized "the program's window, restored over the other"
end_programs

# 4. Only a hidden window: the saver starts the program again (without
# arguments, as it starts any program), whose second start shows the first.
start_target hidden
grep -qF ' 0 1 0000000000000000 TessalyProbe|Target|' <<<"$WINDOWS" ||
    fail "the program's window is not hidden: $WINDOWS"
cover_target covered-hidden
export TESSALY_PROBE_START=again
raise shown-hidden "the program's window, shown by its second start, over the other"
unset TESSALY_PROBE_START
# The second start has ended: C:\SAMPLES\PROBE.EXE runs once (the other
# program runs from the build's folder).
expect_processes PROBE.EXE 1
end_programs
scenario_end
