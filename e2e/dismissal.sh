#!/bin/bash
# Input dismissal on the Windows build, through GATE.EXE (the saver window made
# from the saver's sources, whose procedure is SaverDefaultProc, with no
# password asked): a key ends it; a mouse travel of 3 from where the pointer
# was at the first mouse move does not, and a travel of 4 does; a press nudges
# the pointer one pixel right and up. GATE.EXE notes
# each message of the rules in GATE.LOG once the rules have handled it, with
# the pointer's place when it came and whether a close then waits ("close 1"),
# which the scenario reads to know the anchor and what each move brought.
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin dismissal
put_files 'C:\TESSALY' "$GATE_EXE"
write_ini control.ini '[Screen Saver.Tessaly]
PWProtected=0'
log=$(host_path 'C:\TESSALY\GATE.LOG')

# wait_trace <limit s> <count> <message>: waits until GATE.LOG notes the
# message so many times.
wait_trace() {
    wait_note "$1" "$2 $3" "^$3 "
}

# wait_note <limit s> <what> <pattern>: waits until GATE.LOG holds a line
# that matches the pattern (or as many as <what> begins with).
wait_note() {
    local limit=$1 what=$2 pattern=$3 count=1 started
    case ${what%% *} in '' | *[!0-9]*) ;; *) count=${what%% *} ;; esac
    started=$(scenario_now_ms)
    until [ "$(grep -c -- "$pattern" "$log" 2>/dev/null)" -ge "$count" ]; do
        program_running || fail "GATE.EXE ended before GATE.LOG noted $what"
        [ $(($(scenario_now_ms) - started)) -lt $((limit * 1000)) ] ||
            fail "GATE.LOG did not note $what within $limit s"
        sleep 0.1
    done
    say "GATE.LOG notes $(grep -- "$pattern" "$log" | tail -1 | tr -d '\r')"
}

# A key ends it.
cd "$(host_path 'C:\TESSALY')" || fail "no folder C:\\TESSALY"
start_program 60 'C:\TESSALY\GATE.EXE' window
wait_window 20 'Tessaly Gate'
gate=$WINDOW
wait_trace 20 1 mousemove
press "$gate" a
wait_program 0
grep -q '^close ' "$log" || fail "GATE.EXE ended without a close"

# The first mouse move (Wine makes one when the window appears under the
# pointer) records the anchor.
rm -f "$log"
start_program 60 'C:\TESSALY\GATE.EXE' window
wait_window 20 'Tessaly Gate'
wait_trace 20 1 mousemove
read -r x y < <(grep '^mousemove ' "$log" | head -1 | sed 's/.* at \([0-9-]*\),\([0-9-]*\).*/\1 \2/')
say "the anchor is $x,$y"

# Two right and one down: a travel of 3 keeps it. The move is noted once the
# rule has handled it, with no close waiting.
timeout 5 xdotool mousemove $((x + 2)) $((y + 1))
wait_note 20 "the move to $((x + 2)),$((y + 1))" "^mousemove 0 at $((x + 2)),$((y + 1)),"
moved=$(grep "^mousemove 0 at $((x + 2)),$((y + 1))," "$log" | head -1 | tr -d '\r')
[ "${moved##*, }" = "close 0" ] || fail "a travel of 3 asked for a close: $moved"
! grep -q '^close ' "$log" || fail "a travel of 3 closed the window"
program_running || fail "a travel of 3 ended GATE.EXE"
screenshot travel-3
say "a travel of 3 keeps the window"

# Two right and two down: a travel of 4 ends it.
timeout 5 xdotool mousemove $((x + 2)) $((y + 2))
wait_program 0
grep -q '^close ' "$log" || fail "GATE.EXE ended without a close"
say "a travel of 4 closed the window"

# A press where the pointer stands nudges it one right and one up, then ends it.
rm -f "$log"
start_program 60 'C:\TESSALY\GATE.EXE' window
wait_window 20 'Tessaly Gate'
wait_trace 20 1 mousemove
read -r x y < <(grep '^mousemove ' "$log" | head -1 | sed 's/.* at \([0-9-]*\),\([0-9-]*\).*/\1 \2/')
timeout 5 xdotool click 1
wait_program 0
grep -q "^lbuttondown 1 at $x,$y" "$log" || fail "the press is not noted at $x,$y"
read -r px py < <(timeout 5 xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')
[ "$px,$py" = "$((x + 1)),$((y - 1))" ] || fail "the press at $x,$y left the pointer at $px,$py"
say "the press at $x,$y left the pointer at $px,$py"
scenario_end
