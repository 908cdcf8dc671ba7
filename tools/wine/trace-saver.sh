#!/bin/bash
# Single runs of the saver and of its floor under Wine, each with Wine's own
# trace (WINEDEBUG), to see where a run's time goes (docs/performance.md):
# FLOOR.EXE, then TSLY.SCR /s starting Prism, then TSLY.SCR /s raising it,
# then Prism ended; ROUNDS times over (3 by default), in one Wine session.
#
#   tools/wine/trace-saver.sh [CHANNELS [ROUNDS]]
#
# CHANNELS: WINEDEBUG's, +timestamp,+loaddll,+process by default (+imm shows
# the input method's work, +debugstr a program's OutputDebugString). The
# traces go to build/windows/e2e/trace-saver/<floor|start|raise>.<round>.log,
# and each run's exit code and wall time (ms) to the terminal.
. "$(dirname "$0")/scenario.sh"
channels=${1:-+timestamp,+loaddll,+process}
rounds=${2:-3}
scenario_begin trace-saver
put_saver_choosing 'C:\SAMPLES' "$PRISM_EXE"
put_files 'C:\BENCH' "$wine_build/bench/FLOOR.EXE"
traced() { # <log name> <program> [args...]
    local log=$SCENARIO_DIR/$1 started status
    shift
    started=$(scenario_now_ms)
    timeout 30 "${wine_env[@]}" WINEDEBUG="$channels" wine "$@" >"$log" 2>&1 </dev/null
    status=$?
    say "${log##*/}: exit $status, $(($(scenario_now_ms) - started)) ms"
}
for round in $(seq 1 "$rounds"); do
    traced "floor.$round.log" 'C:\BENCH\FLOOR.EXE'
    traced "start.$round.log" 'C:\windows\TSLY.SCR' /s
    traced "raise.$round.log" 'C:\windows\TSLY.SCR' /s
    wine_timeout 10 wine taskkill /f /im PRISM.EXE >/dev/null 2>&1 || fail "Prism could not be ended"
done
scenario_end
