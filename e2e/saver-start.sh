#!/bin/bash
# The saver's wait for the program it starts: until the program is ready for
# input, at most ten seconds, answering meanwhile what other programs send to
# its windows. A program that sends a message to every top-level window while
# it starts (as a broadcast or a DDE initiate does) gets the saver's answer
# at once, and neither waits for the other; a program that never gets ready
# holds the saver for the ten seconds and no longer.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin saver-start
put_saver_choosing 'C:\SAMPLES' "$PROBE_EXE"
user_session

# saver_run <limit s>: runs the saver; ELAPSED is how long it took, in ms.
saver_run() {
    local started
    started=$(scenario_now_ms)
    run_program "$1" 0 'C:\windows\TSLY.SCR' /s
    ELAPSED=$(($(scenario_now_ms) - started))
}

# Started, PROBE broadcasts before it makes its window "Started".
export TESSALY_PROBE_START=broadcast
saver_run 20
unset TESSALY_PROBE_START
wait_window 20 Started
broadcast=$(ini_value 'C:\SAMPLES\PROBE.INI' probe broadcast) || fail "PROBE noted no broadcast"
say "the started program's broadcast was answered in $broadcast ms; the saver took $ELAPSED ms"
[ "$broadcast" -lt 5000 ] || fail "the broadcast took $broadcast ms: it waited for the saver"
[ "$ELAPSED" -lt 8000 ] || fail "the saver took $ELAPSED ms: it waited for the program"
press "$WINDOW" Escape
wait_window_gone 20 "$WINDOW"

# Started, PROBE makes its window "Busy" and never reads a message.
export TESSALY_PROBE_START=busy
saver_run 30
unset TESSALY_PROBE_START
wait_window 20 Busy
say "the saver took $ELAPSED ms with a program that never gets ready"
[ "$ELAPSED" -ge 9500 ] || fail "the saver ended after $ELAPSED ms, before the program was ready or ten seconds passed"
[ "$ELAPSED" -lt 20000 ] || fail "the saver ended after $ELAPSED ms: its wait is not bounded by ten seconds"
scenario_end
