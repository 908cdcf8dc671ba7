#!/bin/bash
# The Wine harness's own checks: harness-checks.sh <check>. A check runs small
# scenarios (the child-* cases below, each a script run of its own) and
# conformance jobs with PROBE.EXE, and looks at what they leave: exit codes,
# time, processes, files and screenshots.
set -u
# The checks look at the screen: always on an Xvfb of their own.
export TESSALY_WINE_XVFB=1
here=$(cd "$(dirname "$0")" && pwd)
self=$here/harness-checks.sh
run_exe=$here/../tools/wine/run-exe.sh
. "$here/../tools/wine/scenario.sh"

failures=0
ok() { echo "ok: $*"; }
bad() {
    echo "FAILED: $*"
    failures=$((failures + 1))
    return 1
}
check() { # <description> <command...>: the command succeeds
    local what=$1
    shift
    if "$@"; then ok "$what"; else bad "$what"; fi
}

# read_row <what> <expected value, or <none>> <status> <value>: one row of a
# reading table, where the status of a read that found nothing is not 0.
read_row() {
    if [ "$2" = '<none>' ]; then
        [ "$3" -ne 0 ] && [ -z "$4" ] && ok "$1: none" || bad "$1 gave \"$4\", expected none"
    else
        [ "$3" -eq 0 ] && [ "$4" = "$2" ] && ok "$1=$4" || bad "$1 gave \"$4\" ($3), expected \"$2\""
    fi
}

# child <name> [env...]: runs the scenario child-<name> (as harness-<name>);
# its output is in $out, its exit code in $status, its time in $took (s).
child() {
    local name=$1 started
    shift
    out=$wine_build/e2e/harness-$name.out
    started=$SECONDS
    env "$@" bash "$self" "child-$name" >"$out" 2>&1
    status=$?
    took=$((SECONDS - started))
}
child_dir() { echo "$wine_build/e2e/harness-$1"; }
says() { grep -qF -- "$1" "$out" || { echo "--- output of the run:"; cat "$out"; return 1; }; }
# The processes left by jobs in or under the folders that an ERE matches.
left_behind() { wine_pids_marked "$1(/.*)?"; }
nothing_left() {
    local pids
    pids=$(left_behind "$1")
    [ -z "$pids" ] || { echo "still running under $1:" $pids; return 1; }
}
# named_probe <NAME>: PROBE.EXE as NAME.exe, so that the conformance jobs that
# run it are told apart from those of other tests (jobs/NAME.*).
named_probe() {
    mkdir -p "$wine_build/e2e/harness-bin"
    cp "$PROBE_EXE" "$wine_build/e2e/harness-bin/$1.exe"
    echo "$wine_build/e2e/harness-bin/$1.exe"
}
jobs_of() { echo "$(wine_ere "$wine_root/jobs/$1")\.[^/]*"; }
probe_in_prefix() { put_files 'C:\PROBE' "$PROBE_EXE"; }
PROBE='C:\PROBE\PROBE.EXE'

case ${1:-} in

# Small scenarios ---------------------------------------------------------------
child-exit-codes)
    scenario_begin harness-exit-codes
    probe_in_prefix
    for code in 0 3 255; do
        run_program 30 $code "$PROBE" exit $code
    done
    run_program 30 0 "$PROBE" exit 3
    scenario_end
    ;;
child-time-limit)
    scenario_begin harness-time-limit
    probe_in_prefix
    user_session
    run_program 2 0 "$PROBE" hang
    scenario_end
    ;;
child-killed)
    scenario_begin harness-killed
    probe_in_prefix
    user_session
    start_program 60 "$PROBE" window 'Killed Run'
    wait_window 30 'Killed Run'
    wait_program 0
    scenario_end
    ;;
child-write-ini)
    scenario_begin harness-write-ini
    probe_in_prefix
    run_program 30 0 "$PROBE" ini HARNESS.INI check written yes
    expect_ini harness.ini CHECK Written yes
    scenario_end
    ;;
child-no-ini)
    scenario_begin harness-no-ini
    expect_no_file 'C:\WINDOWS\HARNESS.INI'
    scenario_end
    ;;
child-window)
    scenario_begin harness-window
    # The display keeps its state when its last client goes, as a session's
    # desktop does: a server that resets then can drop a program's first
    # connection while it resets.
    timeout 5 xprop -root -f TESSALY_SESSION 8s -set TESSALY_SESSION kept ||
        fail "no property could be set on the display's root window"
    [ "$(timeout 5 xprop -root TESSALY_SESSION)" = 'TESSALY_SESSION(STRING) = "kept"' ] ||
        fail "the display forgot its state when its last client went"
    say "the display keeps its state between clients"
    probe_in_prefix
    start_program 60 "$PROBE" window 'Harness Probe'
    wait_window 30 'Harness Probe'
    # A window is shown on the display before it has painted its inside: on
    # a loaded machine that takes a while, so the screen is looked at again
    # until the paint is there, for 10 s at most.
    for attempt in $(seq 1 20); do
        screenshot window
        size=$(identify -format '%wx%h' "$SCENARIO_DIR/window.png")
        [ "$size" = 1024x768 ] || fail "the screenshot is $size, not the whole screen"
        pixel=$(convert "$SCENARIO_DIR/window.png" -format '%[pixel:p{250,200}]' info:)
        [ "$pixel" = 'srgb(0,128,128)' ] && break
        [ "$attempt" -lt 20 ] || fail "the window's inside is $pixel in the screenshot"
        sleep 0.5
    done
    say "the screenshot shows the window"
    type_text "$WINDOW" 'Tessaly 3.1'
    press "$WINDOW" Return
    wait_program 0
    expect_ini 'C:\PROBE\PROBE.INI' probe typed 'Tessaly 3.1'
    scenario_end
    ;;

child-writes)
    # The writes that a standard user may or may not make, in the mode of the
    # run (TESSALY_SCENARIO_USER): writes.txt notes each one's answer, error
    # code and whether it was carried out, as the files and the registry
    # show; owners.txt the users whose processes the job ran.
    scenario_begin harness-writes
    probe_in_prefix
    write_ini control.ini '[Probe]
Value=before'
    write_ini READONLY.INI '[Probe]
Value=before'
    chmod 444 "$(host_path 'C:\windows\READONLY.INI')" || fail "could not make READONLY.INI read-only"
    user_session
    # Placed after the hand-over: the user's own, but in the Windows directory.
    put_files 'C:\LATER' "$PROBE_EXE"
    write_ini LATER.INI '[Later]
Placed=yes'
    start_program 60 "$PROBE" window 'Account Probe'
    wait_window 30 'Account Probe'
    for pid in $(wine_pids_marked "$(wine_ere "$wine_job")" | grep -vx "$wine_xvfb_pid"); do
        stat -c %U "/proc/$pid" 2>/dev/null
    done | sort -u >"$SCENARIO_DIR/owners.txt"
    say "the job's programs run as: $(tr '\n' ' ' <"$SCENARIO_DIR/owners.txt")"
    press "$WINDOW" Escape
    wait_program 27
    run_program 30 0 "$PROBE" writes 'C:\PROBE\WRITES.TXT'
    carried_out() { # <write's name>: yes or no
        local query
        case $1 in
        *.ini) [ "$(ini_value "$1" Probe Value)" = written ] ;;
        new.txt) [ -f "$(host_path 'C:\windows\NEW.TXT')" ] ;;
        hkcu) query='HKCU\Control Panel\Screen Saver.Tessaly' ;;
        hklm) query='HKLM\Software\Tessaly' ;;
        policies) query='HKCU\Software\Policies\Microsoft\Windows\Control Panel\Desktop' ;;
        screensaveactive)
            [ "$(wine_timeout 20 wine reg query 'HKCU\Control Panel\Desktop' /v ScreenSaveActive 2>/dev/null |
                reg_data ScreenSaveActive)" = 1 ] ;;
        *) false ;;
        esac && [ -z "${query:-}" ] && echo yes && return
        if [ -n "${query:-}" ] && [ "$(wine_timeout 20 wine reg query "$query" /v Probe 2>/dev/null |
            reg_data Probe)" = written ]; then
            echo yes
        else
            echo no
        fi
    }
    tr -d '\r' <"$(host_path 'C:\PROBE\WRITES.TXT')" | while read -r name answer error; do
        echo "$name $answer $error $(carried_out "$name")"
    done >"$SCENARIO_DIR/writes.txt"
    say "writes (answer, error, carried out): $(tr '\n' ',' <"$SCENARIO_DIR/writes.txt")"
    scenario_end
    ;;

child-desktop)
    # The session's desktop, with nothing on it but SESSION.EXE (the
    # scenario's own), while the shell's folder window comes and goes, as
    # Program Manager's group window does after an installation: the threads
    # of Wine's desktop process that served it end (a worker of its thread
    # pool 5 s after its last work), and the desktop stays.
    scenario_begin harness-desktop
    desktop_processes() { # the ids of the job's Wine desktop processes
        local pid
        for pid in $(wine_pids_marked "$(wine_ere "$wine_job")"); do
            tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qi 'explorer\.exe /desktop' && echo "$pid"
        done
    }
    folder_program() { [ -n "$(wine_pids_marked "$(wine_ere "$wine_job")" | while read -r pid; do
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -i 'explorer\.exe C:.windows'; done)" ]; }
    wine_timeout 60 wine explorer.exe 'C:\windows' >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null &
    wait_window 30 windows
    desktop=$(desktop_processes)
    [ "$(wc -w <<<"$desktop")" -eq 1 ] || fail "not one Wine desktop process: ${desktop:-none}"
    say "Wine's desktop process is $desktop"
    press "$WINDOW" alt+F4
    wait_window_gone 10 "$WINDOW"
    # Until 8 s have passed since the folder window's program ended and the
    # last of the desktop process's threads ended: Wine would close the
    # desktop a second after one of them.
    threads=$(ls "/proc/$desktop/task")
    ended=0
    quiet_since=
    closed=$(scenario_now_ms)
    while :; do
        kill -0 "$desktop" 2>/dev/null ||
            fail "Wine's desktop process ended $(scenario_seconds "$closed") s after the window closed, $ended of its threads before it: the session's desktop was closed"
        now=$(ls "/proc/$desktop/task" 2>/dev/null)
        for thread in $threads; do
            grep -qx "$thread" <<<"$now" || { ended=$((ended + 1)); quiet_since=; last=$(scenario_seconds "$closed"); }
        done
        threads=$now
        if folder_program; then
            quiet_since=
        elif [ -z "$quiet_since" ]; then
            quiet_since=$(scenario_now_ms)
        fi
        [ -n "$quiet_since" ] && [ $ended -gt 0 ] && [ $(($(scenario_now_ms) - quiet_since)) -ge 8000 ] && break
        [ $(($(scenario_now_ms) - closed)) -lt 40000 ] ||
            fail "the folder window's program or the threads that served it did not end within 40 s"
        sleep 0.1
    done
    [ "$(desktop_processes)" = "$desktop" ] || fail "another Wine desktop process runs: $(desktop_processes)"
    say "Wine's desktop process $desktop still runs, 8 s after $ended of its threads ended (the last $last s after the window closed)"
    scenario_end
    ;;

# Checks -------------------------------------------------------------------------
ini-reading)
    # Profile entries are read as the profile functions read them.
    DRIVE_C=$(mktemp -d)
    WINDOWS_DIR=$DRIVE_C/windows
    mkdir -p "$WINDOWS_DIR"
    printf '%s\r\n' '[boot]' 'scrnsave.exe=C:\WINDOWS\TSLY.SCR' 'shell=progman.exe' \
        'scrnsave.exe=C:\OTHER.SCR' '' ' [Screen Saver.Tessaly] ' '  PWProtected =  1  ' \
        'Program Path=c:\tsly\clock.exe' '[ScreenSaver]' 'Password=abc' '[x]' 'a=b=c' \
        >"$WINDOWS_DIR/CONTROL.INI"
    while IFS='|' read -r file section key expected; do
        value=$(ini_value "$file" "$section" "$key")
        read_row "$file [$section] $key" "$expected" $? "$value"
    done <<'TABLE'
control.ini|Screen Saver.Tessaly|Program Path|c:\tsly\clock.exe
control.ini|screen saver.TESSALY|PROGRAM PATH|c:\tsly\clock.exe
C:\Windows\Control.ini|Screen Saver.Tessaly|PWProtected|1
control.ini|boot|scrnsave.exe|C:\WINDOWS\TSLY.SCR
control.ini|x|a|b=c
control.ini|Screen Saver.Tessaly|Password|<none>
control.ini|ScreenSaver|Program Path|<none>
control.ini|missing|a|<none>
system.ini|boot|shell|<none>
TABLE
    rm -rf "$DRIVE_C"
    ;;

reg-reading)
    # Registry values are read from what `reg query` prints, as Wine prints it.
    query=$(printf '%s\r\n' '' 'HKEY_CURRENT_USER\Control Panel\Screen Saver.Tessaly' \
        '    Program Path    REG_SZ    C:\TSLY\PRISM EXE' '    PWProtected    REG_SZ    0' \
        '    Empty    REG_SZ    ' '    Path    REG_SZ    C:\TSLY\PATH.EXE' '')
    while IFS='|' read -r name expected; do
        value=$(reg_data "$name" <<<"$query")
        read_row "$name" "$expected" $? "$value"
    done <<'TABLE'
Program Path|C:\TSLY\PRISM EXE
program path|C:\TSLY\PRISM EXE
PWProtected|0
Empty|
Path|C:\TSLY\PATH.EXE
Program|<none>
REG_SZ|<none>
TABLE
    ;;

exit-codes)
    # A program's exit code reaches the scenario and CTest; a wrong one fails
    # the scenario with a clear message and a screenshot of the moment.
    . "$wine_build/e2e/programs.sh"
    child exit-codes
    d=$(child_dir exit-codes)
    for code in 0 3 255; do
        check "code $code is seen as it is" says "PROBE.EXE exit $code exited with $code after"
    done
    check "a wrong exit code fails the scenario" [ $status -eq 1 ]
    check "... naming the code" says 'FAILED: PROBE.EXE exit 3 exited with 3 after'
    check "... and the expected one" says ', expected 0'
    check "... and is recorded" grep -qx FAILED "$d/result"
    check "... with the screen at the failure" [ -s "$d/failure.png" ]
    out=$wine_build/e2e/harness-run-exe-code.out
    "$run_exe" "$(named_probe CODEPROBE)" exit 3 >"$out" 2>&1
    check "a conformance job ends with the program's code" [ $? -eq 3 ]
    job=$(sed -n 's|^its Wine prefix is kept in \(.*\)/prefix$|\1|p' "$out")
    check "... and its failed prefix is kept" [ -d "$job/prefix/drive_c" ]
    rm -rf "$job"
    ;;

time-limit)
    # A program that does not end is stopped at its limit, and the job ends
    # whole and soon. (That a job ends soon with Wine's desktop process still
    # running, the window-input check shows.)
    . "$wine_build/e2e/programs.sh"
    for mode in root standard; do
        child time-limit TESSALY_SCENARIO_USER=$mode
        dir=$(child_dir time-limit)
        [ $mode = root ] || dir=$dir.standard-user
        check "$mode: a program that hangs fails the scenario" [ $status -eq 1 ]
        check "$mode: ... at its limit" says 'FAILED: PROBE.EXE hang did not end within 2 s'
        check "$mode: ... soon ($took s)" [ $took -le 30 ]
        check "$mode: ... leaving no process" nothing_left "$(wine_ere "$dir")"
    done
    started=$SECONDS
    out=$wine_build/e2e/harness-run-exe-hang.out
    TESSALY_WINE_TIMEOUT=2 "$run_exe" "$(named_probe HANGPROBE)" hang >"$out" 2>&1
    status=$?
    check "a conformance job that hangs is stopped (exit $status)" [ $status -eq 124 ]
    check "... soon ($((SECONDS - started)) s)" [ $((SECONDS - started)) -le 30 ]
    check "... saying so" says 'HANGPROBE.exe did not end within 2 s'
    check "... leaving no process" nothing_left "$(jobs_of HANGPROBE)"
    rm -rf "$wine_root/jobs/HANGPROBE."*
    ;;

killed-run)
    # A run killed from outside (as CTest does at its time limit) cannot end
    # its job; what it leaves is found by its mark and ended by the next run,
    # the account's programs as well as root's.
    for mode in root standard; do
        dir=$(child_dir killed)
        [ $mode = root ] || dir=$dir.standard-user
        out=$wine_build/e2e/harness-killed.out
        TESSALY_SCENARIO_USER=$mode bash "$self" child-killed >"$out" 2>&1 &
        run=$!
        for _ in $(seq 1 300); do
            grep -q 'is shown' "$out" && break
            sleep 0.1
        done
        check "$mode: the run shows its window" says 'window "Killed Run" is shown'
        kill -KILL $run
        wait $run 2>/dev/null
        left=$(left_behind "$(wine_ere "$dir")")
        check "$mode: a killed run leaves Wine and Xvfb behind" [ -n "$left" ]
        if [ $mode = standard ]; then
            check "$mode: ... the account's among them" \
                grep -qx "$wine_account" <(ps -o user= -p "$(tr '\n' ',' <<<"$left" | sed 's/,$//')")
        fi
        wine_sweep "$dir" 2>/dev/null
        check "$mode: the next run's sweep ends them all" nothing_left "$(wine_ere "$dir")"
    done
    ;;

fresh-prefix)
    # Every job has a prefix of its own: what one writes, neither the template
    # nor the next job sees; the template is guarded against writes through
    # its hard-linked files.
    . "$wine_build/e2e/programs.sh"
    child write-ini
    check "a scenario writes and reads an INI file in its prefix" [ $status -eq 0 ]
    check "... which the template does not get" \
        [ -z "$(find "$wine_template/drive_c/windows" -maxdepth 1 -iname harness.ini)" ]
    child no-ini
    check "the next scenario does not see it" [ $status -eq 0 ]
    check "the prefix's user folders are its own, not links to the host" \
        [ -z "$(find "$wine_template/drive_c/users" -type l)" ]
    # The guard, on a small template of its own: a job that writes into a file
    # that it shares with the template fails, and the template is made again;
    # a write into the job's own files is no harm.
    sandbox=$wine_build/e2e/harness-sandbox
    out=$sandbox.out
    while IFS='|' read -r file harm; do
        rm -rf "$sandbox"
        fake=$sandbox/wine/template
        mkdir -p "$fake/drive_c/windows/system32"
        echo program >"$fake/drive_c/windows/system32/xcopy.exe"
        echo '[boot]' >"$fake/drive_c/windows/win.ini"
        echo registry >"$fake/system.reg"
        touch "$fake/$wine_stamp"
        find "$fake" -exec touch -d '-1 minute' {} +
        # (No Wine program runs here, so no display is needed.)
        TESSALY_BUILD=$sandbox TESSALY_WINE_XVFB=0 DISPLAY=:none bash -c '. "$1"
            wine_template_copy "$wine_root/job/prefix" &&
                wine_job_start "$wine_root/job" "$wine_root/job/prefix" &&
                echo changed >"$wine_prefix/$2"
            wine_job_end' guard "$here/../tools/wine/wine-env.sh" "$file" >"$out" 2>&1
        status=$?
        if [ "$harm" = harm ]; then
            check "a job that writes into the template's $file fails" [ $status -eq 1 ]
            check "... naming the file" says "a job wrote into $file"
            check "... and the template is made again" [ ! -f "$fake/$wine_stamp" ]
        else
            check "a job that writes into its own $file passes" [ $status -eq 0 ]
            check "... and the template stays" [ -f "$fake/$wine_stamp" ]
        fi
    done <<'TABLE'
drive_c/windows/system32/xcopy.exe|harm
drive_c/windows/win.ini|no harm
system.reg|no harm
TABLE
    rm -rf "$sandbox" "$out"
    check "the run's own template is untouched" \
        [ -z "$(find "$wine_template" -type f -newer "$wine_template/$wine_stamp" -print -quit)" ]
    ;;

concurrent-jobs)
    # Concurrent jobs have their own wineservers: one job's wineserver -k does
    # not end another job's program.
    . "$wine_build/e2e/programs.sh"
    started=$SECONDS
    "$run_exe" "$(named_probe LONGPROBE)" sleep 6000 7 >"$wine_build/e2e/harness-long.out" 2>&1 &
    long=$!
    # Wait until the long job's program runs (its wineserver is up).
    for _ in $(seq 1 100); do
        running=
        for pid in $(left_behind "$(jobs_of LONGPROBE)"); do
            grep -q wineserver "/proc/$pid/comm" 2>/dev/null && running=1
        done
        [ -n "$running" ] && break
        sleep 0.1
    done
    check "the long job has started" [ -n "$running" ]
    "$run_exe" "$(named_probe SHORTPROBE)" exit 0 >"$wine_build/e2e/harness-short.out" 2>&1
    check "a short job beside it ends with 0" [ $? -eq 0 ]
    check "... while the long one still runs" kill -0 $long
    wait $long
    status=$?
    check "the long job was not ended by the short one's end (exit $status)" [ $status -eq 7 ]
    check "... and ran its full time" [ $((SECONDS - started)) -ge 6 ]
    check "the short job's prefix is removed after its pass" \
        [ -z "$(find "$wine_root/jobs" -maxdepth 1 -name 'SHORTPROBE.*')" ]
    rm -rf "$wine_root/jobs/LONGPROBE."*
    ;;

standard-user)
    # Programs run as root, or handed to the account as a standard user of
    # Windows: what each write answers in each mode (docs/wine.md), whom the
    # job's programs run as, and that the job still ends whole.
    . "$wine_build/e2e/programs.sh"
    for mode in root standard; do
        child writes TESSALY_SCENARIO_USER=$mode
        dir=$(child_dir writes)
        [ $mode = root ] || dir=$dir.standard-user
        check "$mode: the writes scenario passes" [ $status -eq 0 ] || cat "$out"
        check "$mode: ... and leaves no process" nothing_left "$(wine_ere "$dir")"
        expected=$(awk -v mode=$mode '$1 == mode { $1 = ""; sub(/^ /, ""); print }' <<'TABLE'
root control.ini 1 87 yes
root new.ini 1 0 yes
root readonly.ini 1 87 yes
root new.txt 1 0 yes
root hkcu 1 0 yes
root hklm 1 0 yes
root policies 1 0 yes
root screensaveactive 1 0 yes
standard control.ini 0 5 no
standard new.ini 0 5 no
standard readonly.ini 0 5 no
standard new.txt 0 5 no
standard hkcu 1 0 yes
standard hklm 1 0 yes
standard policies 1 0 yes
standard screensaveactive 1 0 yes
TABLE
        )
        while read -r name answer error done; do
            got=$(grep "^$name " "$dir/writes.txt" 2>/dev/null)
            check "$mode: $name answers $answer with error $error, carried out: $done (got: ${got#* })" \
                [ "$got" = "$name $answer $error $done" ]
        done <<<"$expected"
        if [ $mode = root ]; then
            owner=root
        else
            owner=$wine_account
        fi
        check "$mode: the job's programs ran as $owner" [ "$(cat "$dir/owners.txt")" = "$owner" ]
    done
    check "standard: the prefix is the account's" [ "$(stat -c %U "$dir/prefix")" = "$wine_account" ]
    check "standard: ... its Windows directory root's" \
        [ "$(stat -c %U "$dir/prefix/drive_c/windows")" = root ]
    check "standard: a file placed outside the Windows directory after the hand-over is the account's" \
        [ "$(stat -c %U "$dir/prefix/drive_c/LATER/PROBE.EXE")" = "$wine_account" ]
    check "standard: ... one placed in the Windows directory root's" \
        [ "$(stat -c %U "$dir/prefix/drive_c/windows/LATER.INI")" = root ]
    check "standard: ... and so are the files it shares with the template" \
        [ "$(stat -c %U "$dir/prefix/drive_c/windows/system32/kernel32.dll")" = root ]
    # Which is why root's server ends before the hand-over, and no Wine
    # command runs as root after it.
    check "standard: root's Wine serves no prefix of the account's" \
        grep -q 'is not owned by you' <(WINEPREFIX=$dir/prefix timeout 20 wine cmd /c exit 2>&1)
    ;;

desktop)
    # The session's desktop lasts from the session's start to its end, as
    # Windows' does (docs/wine.md, "The session's desktop"). As root only:
    # Wine's shell shows no folder window to the unprivileged account (its
    # explorer.exe ends at once with 0); SESSION.EXE holds the account's
    # desktop as it holds root's, in every scenario of a standard user.
    . "$wine_build/e2e/programs.sh"
    child desktop
    check "the session's desktop stays while the threads of Wine's desktop process end" \
        [ $status -eq 0 ] || cat "$out"
    check "... after some of them ended" says "still runs, 8 s after"
    check "... and the scenario leaves no process" nothing_left "$(wine_ere "$(child_dir desktop)")"
    ;;

window-input)
    # A window is found by its title, the screenshot shows it, keys and text
    # typed with xdotool reach it, and its INI file is read from the prefix;
    # the scenario ends at once although Wine's desktop process still runs.
    child window
    check "the window scenario passes" [ $status -eq 0 ] || cat "$out"
    check "... and ends soon ($took s)" [ $took -le 30 ]
    check "... leaving no process" nothing_left "$(wine_ere "$(child_dir window)")"
    ;;

*)
    echo "usage: harness-checks.sh <check>" >&2
    exit 2
    ;;
esac

echo "harness check ${1}: $([ $failures -eq 0 ] && echo passed || echo "$failures FAILED")"
[ $failures -eq 0 ]
