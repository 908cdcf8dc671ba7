# The library that scenario scripts source: a scenario is a person's session
# with the Windows build under Wine, in a fresh prefix of its own.
#
#   . "$(dirname "$0")/../tools/wine/scenario.sh"
#   scenario_begin smoke
#   put_files 'C:\SMOKE' "$TSLY_EXE"
#   run_program 10 0 'C:\SMOKE\TSLY.EXE' /s
#   start_program 60 "$SETUP_EXE"; wait_window 10 'Tessaly Setup'
#   press "$WINDOW" Escape; wait_program 0
#   type_password "$WINDOW" secret; wait_windows 10 Tessaly 2
#   expect_ini control.ini 'Screen Saver.Tessaly' 'Program Path' 'c:\tsly\clock.exe'
#   scenario_end
#
# Every helper has a time limit, says what it did (with the time since the
# start) on the terminal and in the scenario's report, and ends the scenario
# at once when its check fails. However the scenario ends, a screenshot is
# taken (end.png, or failure.png), the job is ended (wineserver -k, see
# wine-env.sh) and the outcome is written to the scenario's folder:
# build/windows/e2e/<name>/ holds report.txt, result, the screenshots, output.log
# and the prefix itself (its drive_c can be read after the run).
#
# The programs of the build are named by e2e/programs.sh in the build tree:
# TSLY_EXE, SETUP_EXE, PROBE_EXE, SESSION_EXE (host paths; wine takes them as
# they are).
#
# The user: a scenario's programs run as root, as Wine runs here, unless the
# scenario is run with TESSALY_SCENARIO_USER=standard: then they run as an
# unprivileged account, as a standard user of Windows runs them, whose
# Windows directory belongs to root (wine_hand_over in wine-env.sh). Such a
# run is the scenario <name>.standard-user, with a folder of its own. Either
# way the scenario prepares its prefix first (files placed, INI files
# written, even an installation run) and then calls user_session, from which
# on its programs run as its user:
#
#   scenario_begin configure
#   put_files 'C:\TESSALY' "$TSLY_EXE"; write_ini control.ini '...'
#   user_session
#   start_program 60 'C:\TESSALY\TSLY.EXE'
#
# The session: from the moment the programs run as the scenario's user to the
# scenario's end, one Wine session serves them, as one Windows session serves
# a person from logon to logoff: its wineserver, and its desktop, which
# SESSION.EXE holds (hold_desktop), so that every program, however long after
# the one before, sees the windows of those still running.

. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

SCENARIO=
SCENARIO_DIR=
DRIVE_C=
WINDOWS_DIR=
WINDOW=
scenario_started=
scenario_failed=
program_pid=
program_label=
program_limit=
program_started=

scenario_now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
scenario_seconds() { # <since ms>: "1.2"
    local ms=$(($(scenario_now_ms) - $1))
    printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100))
}

say() {
    local line
    line=$(printf '[%5s s] %s' "$(scenario_seconds "$scenario_started")" "$*")
    echo "$line"
    echo "$line" >>"$SCENARIO_DIR/report.txt"
}

# fail <message>: the scenario has failed; it ends here.
fail() {
    say "FAILED: $*"
    scenario_failed=1
    exit 1
}

# scenario_begin <name>: a fresh prefix copied from the run's template, a
# display, and the build's programs.
scenario_begin() {
    SCENARIO=$1
    case ${TESSALY_SCENARIO_USER:-root} in
    root) ;;
    standard)
        SCENARIO=$1.standard-user
        # The account draws on a display of the job's own.
        export TESSALY_WINE_XVFB=1
        ;;
    *)
        echo "TESSALY_SCENARIO_USER is root or standard, not $TESSALY_SCENARIO_USER" >&2
        exit 2
        ;;
    esac
    SCENARIO_DIR=$wine_build/e2e/$SCENARIO
    scenario_started=$(scenario_now_ms)
    wine_sweep "$SCENARIO_DIR"
    rm -rf "$SCENARIO_DIR"
    mkdir -p "$SCENARIO_DIR"
    echo "== scenario $SCENARIO (in $SCENARIO_DIR)" | tee "$SCENARIO_DIR/report.txt"
    if [ ! -f "$wine_build/e2e/programs.sh" ]; then
        echo "the Windows build is missing: cmake --preset windows && cmake --build --preset windows" >&2
        exit 1
    fi
    . "$wine_build/e2e/programs.sh"
    wine_template_copy "$SCENARIO_DIR/prefix" || exit 1
    wine_job_start "$SCENARIO_DIR" "$SCENARIO_DIR/prefix" || exit 1
    trap scenario_exit EXIT
    DRIVE_C=$wine_prefix/drive_c
    WINDOWS_DIR=$DRIVE_C/windows
    say "fresh prefix, display $DISPLAY"
    # A standard user's session starts with user_session; root's would only
    # have to end there (seconds, for nothing).
    if [ "${TESSALY_SCENARIO_USER:-root}" = root ]; then
        wine_session_start || fail "the Wine session did not start"
        hold_desktop
    fi
}

# hold_desktop: from here to the job's end, SESSION.EXE keeps Wine's desktop,
# as Windows keeps a person's desktop from logon to logoff. Left to itself,
# Wine closes the desktop when it counts no other program's thread on it, also
# while one still runs there (docs/wine.md, "The session's desktop"), and the
# programs that the scenario starts afterwards get a new desktop, without the
# windows of those still on the old one. Returns once the program says that
# it holds the desktop.
hold_desktop() {
    local log=$SCENARIO_DIR/session.log pid started
    : >"$log"
    wine_timeout 900 wine "$SESSION_EXE" >"$log" 2>&1 </dev/null &
    pid=$!
    started=$(scenario_now_ms)
    until grep -qx held "$log"; do
        kill -0 "$pid" 2>/dev/null || fail "SESSION.EXE ended before it held the desktop (see session.log)"
        [ $(($(scenario_now_ms) - started)) -lt 30000 ] ||
            fail "SESSION.EXE did not hold the desktop within 30 s"
        sleep 0.1
    done
    say "the session's desktop is held"
}

# user_session: the prefix is prepared; from here on the scenario's programs
# run as its user. As root nothing changes; as a standard user, the prefix is
# handed to the account and the account's Wine session starts. Files placed
# into the prefix afterwards are the account's, but in the Windows directory
# (as_placer).
user_session() {
    if [ "${TESSALY_SCENARIO_USER:-root}" = root ]; then
        say "programs run as root"
        return 0
    fi
    wine_hand_over || fail "the prefix could not be handed to the account $wine_account"
    wine_session_start || fail "the account's Wine session did not start"
    hold_desktop
    say "programs run as $wine_account, a standard user: the Windows directory is root's"
}

# scenario_end: the scenario has passed.
scenario_end() {
    if [ "${TESSALY_SCENARIO_USER:-root}" = standard ] && [ -z "$wine_account_user" ]; then
        fail "a standard user's scenario whose programs never ran as the account (no user_session)"
    fi
    exit 0
}

scenario_exit() {
    local status=$?
    trap - EXIT
    if [ $status -eq 0 ]; then
        screenshot_quietly end
    else
        [ -n "$scenario_failed" ] || say "FAILED: the scenario script ended with exit code $status"
        screenshot_quietly failure
        # What Wine and the programs printed is the first clue to a failure
        # that the report alone does not explain; CTest keeps only the terminal.
        if [ -s "$SCENARIO_DIR/output.log" ]; then
            echo "   the last lines of $SCENARIO_DIR/output.log:"
            tail -n 20 "$SCENARIO_DIR/output.log" | sed 's/^/   | /'
        fi
    fi
    if ! wine_job_end; then
        [ $status -eq 0 ] && say "FAILED: the prefix's end was not clean"
        status=1
    fi
    local outcome=passed
    [ $status -eq 0 ] || outcome=FAILED
    say "$SCENARIO: $outcome"
    echo "$outcome" >"$SCENARIO_DIR/result"
    local shots
    shots=$(cd "$SCENARIO_DIR" && ls -- *.png 2>/dev/null | tr '\n' ' ')
    echo "   screenshots in $SCENARIO_DIR: ${shots:-none}"
    exit $status
}

# Programs ----------------------------------------------------------------

program_name() { # <program> [args]: "TSLY.EXE /s"
    local name=${1##*[\\/]}
    shift
    echo "$name${*:+ $*}"
}

# program_outcome <label> <expected code> <status> <limit> <started ms>
program_outcome() {
    local elapsed
    elapsed=$(scenario_seconds "$5")
    if { [ "$3" -eq 124 ] || [ "$3" -eq 137 ]; } && [ $(($(scenario_now_ms) - $5)) -ge $(($4 * 1000)) ]; then
        fail "$1 did not end within $4 s"
    fi
    [ "$3" -eq "$2" ] || fail "$1 exited with $3 after $elapsed s, expected $2"
    say "$1 exited with $3 after $elapsed s"
}

# run_program <limit s> <expected exit code> <program> [args...]: runs a
# program to its end. The program is a DOS path ('C:\TSLY\TSLY.EXE') or a
# host path.
run_program() {
    local limit=$1 code=$2 started label status
    shift 2
    label=$(program_name "$@")
    started=$(scenario_now_ms)
    wine_timeout "$limit" wine "$@" >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null
    status=$?
    program_outcome "$label" "$code" $status "$limit" "$started"
}

# start_program <limit s> <program> [args...]: starts a program that the
# scenario then drives; it is ended when it outlives the limit. One at a time.
start_program() {
    program_limit=$1
    shift
    program_label=$(program_name "$@")
    program_started=$(scenario_now_ms)
    wine_timeout "$program_limit" wine "$@" >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null &
    program_pid=$!
    say "started $program_label"
}

# wait_program <expected exit code>: waits for the started program's end.
wait_program() {
    [ -n "$program_pid" ] || fail "wait_program: no program was started"
    local status
    wait "$program_pid"
    status=$?
    program_pid=
    program_outcome "$program_label" "$1" $status "$program_limit" "$program_started"
}

program_running() { [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; }

# output_mark: notes how much Wine and the programs have printed so far;
# output_since_mark prints what came after.
output_offset=0
output_mark() { output_offset=$(stat -c %s "$SCENARIO_DIR/output.log" 2>/dev/null || echo 0); }
output_since_mark() { tail -c +$((output_offset + 1)) "$SCENARIO_DIR/output.log" 2>/dev/null; }

# Windows and input ---------------------------------------------------------

# wait_window <limit s> <title>: waits until a visible window has this title
# and sets WINDOW to its X window id.
wait_window() {
    local limit=$1 title=$2 started ids
    started=$(scenario_now_ms)
    while :; do
        ids=$(timeout 5 xdotool search --onlyvisible --name "^$(wine_ere "$title")\$" 2>/dev/null)
        if [ -n "$ids" ]; then
            WINDOW=${ids%%$'\n'*}
            say "window \"$title\" is shown ($WINDOW)"
            return 0
        fi
        if [ -n "$program_pid" ] && ! program_running; then
            local status
            wait "$program_pid"
            status=$?
            program_pid=
            fail "$program_label ended with $status before a window \"$title\" was shown"
        fi
        [ $(($(scenario_now_ms) - started)) -lt $((limit * 1000)) ] ||
            fail "no window \"$title\" within $limit s"
        sleep 0.1
    done
}

window_shown() { timeout 5 xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# wait_window_gone <limit s> <window id>: waits until the window is no longer shown.
wait_window_gone() {
    local limit=$1 started
    started=$(scenario_now_ms)
    while window_shown "$2"; do
        [ $(($(scenario_now_ms) - started)) -lt $((limit * 1000)) ] ||
            fail "window $2 is still shown after $limit s"
        sleep 0.1
    done
    say "window $2 is gone"
}

# focus <window id>: gives the window the keyboard focus, as a click on it would.
focus() {
    timeout 10 xdotool windowfocus --sync "$1" 2>>"$SCENARIO_DIR/output.log" ||
        fail "could not give window $1 the focus"
}

# press <window id> <key...>: keys as xdotool names them (Return, Escape,
# alt+c, Tab), typed on the keyboard into the window.
press() {
    local window=$1
    shift
    focus "$window"
    timeout 10 xdotool key --delay 50 "$@" 2>>"$SCENARIO_DIR/output.log" ||
        fail "could not press $* in window $window"
    say "pressed $*"
}

# click_at <x> <y>: a click of the left button at that point of the screen,
# on whatever window is shown there.
click_at() {
    timeout 10 xdotool mousemove "$1" "$2" click 1 2>>"$SCENARIO_DIR/output.log" ||
        fail "could not click at $1,$2"
    say "clicked at $1,$2"
}

# type_text <window id> <text>: types the text on the keyboard into the window.
type_text() {
    focus "$1"
    timeout 20 xdotool type --delay 30 -- "$2" 2>>"$SCENARIO_DIR/output.log" ||
        fail "could not type into window $1"
    say "typed \"$2\""
}

# type_password <window id> <text>: types a password into the window; the
# report says that a password was typed, never what.
type_password() {
    focus "$1"
    timeout 20 xdotool type --delay 30 -- "$2" 2>>"$SCENARIO_DIR/output.log" ||
        fail "could not type into window $1"
    say "typed a password"
}

# wait_windows <limit s> <title> <count>: waits until so many visible windows
# have this title and sets WINDOWS to their X window ids, one a line.
wait_windows() {
    local limit=$1 title=$2 count=$3 started
    started=$(scenario_now_ms)
    while :; do
        WINDOWS=$(timeout 5 xdotool search --onlyvisible --name "^$(wine_ere "$title")\$" 2>/dev/null)
        if [ -n "$WINDOWS" ] && [ "$(wc -l <<<"$WINDOWS")" -eq "$count" ]; then
            say "$count windows \"$title\" are shown"
            return 0
        fi
        [ $(($(scenario_now_ms) - started)) -lt $((limit * 1000)) ] ||
            fail "not $count windows \"$title\" within $limit s"
        sleep 0.1
    done
}

# window_geometry <window id>: sets X, Y, WIDTH and HEIGHT to the window's
# place and size on the screen.
window_geometry() {
    local shell
    shell=$(timeout 5 xdotool getwindowgeometry --shell "$1" 2>>"$SCENARIO_DIR/output.log") ||
        fail "no geometry for window $1"
    eval "$(grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$' <<<"$shell")"
}

# screenshot <name>: the whole screen, as <name>.png in the scenario's folder.
screenshot() {
    timeout 15 import -window root "$SCENARIO_DIR/$1.png" 2>>"$SCENARIO_DIR/output.log" ||
        fail "no screenshot $1.png could be taken"
    say "screenshot $1.png"
}

screenshot_quietly() {
    timeout 15 import -window root "$SCENARIO_DIR/$1.png" 2>/dev/null
}

# Files of the prefix ---------------------------------------------------------

# host_path <DOS path on C:>: the file's host path in the prefix. Names are
# matched without regard to letter case, as DOS does; names that do not exist
# yet are kept as given.
host_path() {
    local dos=$1 rest path part found
    local -a parts
    case $dos in
    [Cc]:*) rest=${dos:2} ;;
    *) echo "host_path: not a path on C: $dos" >&2; return 1 ;;
    esac
    path=$DRIVE_C
    IFS='\' read -r -a parts <<<"$rest"
    for part in "${parts[@]}"; do
        [ -n "$part" ] || continue
        if [ ! -e "$path/$part" ]; then
            found=$(find "$path" -mindepth 1 -maxdepth 1 -iname "$(printf '%s' "$part" | sed 's/[][*?\\]/\\&/g')" -print -quit 2>/dev/null)
            [ -n "$found" ] && part=${found##*/}
        fi
        path=$path/$part
    done
    echo "$path"
}

# put_files <DOS folder on C:> <host file...>: copies files into the prefix.
put_files() {
    local folder=$1 dest
    shift
    dest=$(host_path "$folder") || fail "put_files: $folder is not on C:"
    as_placer "$dest" mkdir -p "$dest" && as_placer "$dest" cp -- "$@" "$dest/" ||
        fail "could not copy $* to $folder"
    say "copied $(for f in "$@"; do printf '%s ' "${f##*/}"; done)to $folder"
}

# as_placer <host path> <command...>: runs a command that places files at the
# path, as root; once a standard user's session runs, as the account where
# the path lies outside the Windows directory, so that what the scenario
# places there is the user's own, as what it placed before the hand-over.
as_placer() {
    local path=$1
    shift
    if [ -n "$wine_account_user" ] && [ "${path#"$WINDOWS_DIR"}" = "$path" ]; then
        "${wine_account_run[@]}" "$@"
    else
        "$@"
    fi
}

# put_saver: the build's saver in the Windows directory as TSLY.SCR, the file
# that Windows runs as the screen saver.
put_saver() {
    put_files 'C:\windows' "$TSLY_EXE"
    mv "$(host_path 'C:\windows\TSLY.EXE')" "$(host_path 'C:\windows')/TSLY.SCR" ||
        fail "could not name the saver TSLY.SCR"
}

# put_saver_choosing <DOS folder on C:> <host file>: the saver as put_saver
# puts it, the program copied into the folder, and CONTROL.INI naming it as
# the saver's Program Path, without password.
put_saver_choosing() {
    put_saver
    put_files "$1" "$2"
    write_ini control.ini "[Screen Saver.Tessaly]
PWProtected=0
Program Path=$1\\${2##*/}"
}

# ini_value <file> <section> <key>: prints the value of a profile entry, read
# as the profile functions read it (names without regard to letter case,
# blanks around names and values dropped, the first entry wins). A file
# without a folder is in the Windows directory. Returns 1 when there is no
# such entry.
ini_value() {
    local file=$1
    case $file in
    *[\\:]*) file=$(host_path "$file") || return 1 ;;
    *) file=$(host_path "C:\\windows\\$file") || return 1 ;;
    esac
    [ -f "$file" ] || return 1
    INI_SECTION=$2 INI_KEY=$3 awk '
        function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
        BEGIN { section = tolower(ENVIRON["INI_SECTION"]); key = tolower(ENVIRON["INI_KEY"]) }
        { sub(/\r$/, "") }
        /^[ \t]*\[/ {
            name = $0; sub(/^[ \t]*\[/, "", name); sub(/\].*$/, "", name)
            inside = (tolower(trim(name)) == section); next
        }
        inside && index($0, "=") > 0 {
            k = trim(substr($0, 1, index($0, "=") - 1))
            if (tolower(k) == key) { print trim(substr($0, index($0, "=") + 1)); found = 1; exit }
        }
        END { exit found ? 0 : 1 }' "$file"
}

# expect_ini <file> <section> <key> <value>: the profile entry has this value.
expect_ini() {
    local value
    value=$(ini_value "$1" "$2" "$3") || fail "$1 has no entry [$2] $3"
    [ "$value" = "$4" ] || fail "$1 [$2] $3 is \"$value\", expected \"$4\""
    say "$1 [$2] $3=$value"
}

# reg_data <value name>: from what `reg query` printed (on the standard
# input), the data of that value; a name may hold blanks and is matched
# without regard to letter case. Returns 1 when there is no such value.
reg_data() {
    tr -d '\r' | awk -v name="$1" '
        # "    Program Path    REG_SZ    C:\TSLY\PRISM.EXE"
        match($0, /[ \t]+REG_[A-Z_]+([ \t]+|$)/) {
            n = substr($0, 1, RSTART - 1); sub(/^[ \t]+/, "", n)
            if (tolower(n) == tolower(name)) { print substr($0, RSTART + RLENGTH); found = 1; exit }
        }
        END { exit found ? 0 : 1 }'
}

# expect_reg <key> <value name> <data>: the registry value of the job's prefix
# (as `reg query` shows it) has this data.
expect_reg() {
    local data
    data=$(wine_timeout 20 wine reg query "$1" /v "$2" 2>/dev/null | reg_data "$2") ||
        fail "registry $1 has no value $2"
    [ "$data" = "$3" ] || fail "registry $1 $2 is \"$data\", expected \"$3\""
    say "registry $1 $2=$data"
}

# keep_copy <DOS path>: keeps a copy of the file as it is now, for
# expect_unchanged.
keep_copy() {
    local file
    file=$(host_path "$1") && [ -f "$file" ] || fail "keep_copy: $1 does not exist"
    mkdir -p "$SCENARIO_DIR/kept"
    cp -- "$file" "$SCENARIO_DIR/kept/$(printf '%s' "$1" | tr '\\:' '__')" ||
        fail "could not keep a copy of $1"
}

# expect_unchanged <DOS path>: the file is byte for byte as keep_copy found it.
expect_unchanged() {
    cmp -s -- "$SCENARIO_DIR/kept/$(printf '%s' "$1" | tr '\\:' '__')" "$(host_path "$1")" ||
        fail "$1 has changed"
    say "$1 is byte for byte as before"
}

# expect_file <DOS path> / expect_no_file <DOS path>
expect_file() {
    [ -f "$(host_path "$1")" ] || fail "$1 does not exist"
    say "$1 exists"
}
expect_no_file() {
    [ ! -e "$(host_path "$1")" ] || fail "$1 exists"
    say "$1 does not exist"
}

# Processes and the screen ----------------------------------------------------

# count_processes <file name>: how many of the scenario's Wine processes run
# the program of this file name (such as PRISM.EXE), letter case aside.
count_processes() {
    local n=0 f pid command
    for f in $(grep -lzE "^TESSALY_WINE_JOB=$(wine_ere "$wine_job")\$" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${f#/proc/}
        pid=${pid%/environ}
        command=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || continue
        case ${command^^} in
        *"\\${1^^}"*) n=$((n + 1)) ;;
        esac
    done
    echo $n
}

# expect_processes <file name> <count>: so many processes run that program.
expect_processes() {
    local n
    n=$(count_processes "$1")
    [ "$n" -eq "$2" ] || fail "$n processes of $1 run, expected $2"
    say "$n process(es) of $1"
}

# pixel <screenshot name> <x> <y>: the colour of a pixel of a screenshot, as r,g,b.
pixel() {
    timeout 15 convert "$SCENARIO_DIR/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info: 2>>"$SCENARIO_DIR/output.log"
}

# expect_pixel <screenshot name> <x> <y> <r,g,b> <what>: the screenshot shows
# that colour there.
expect_pixel() {
    local colour
    colour=$(pixel "$1" "$2" "$3")
    [ "$colour" = "$4" ] || fail "$1.png at $2,$3 is $colour, expected $4 ($5)"
    say "$1.png at $2,$3 is $colour: $5"
}

# expect_window_text <title> <text>: a visible window of that title shows the
# text in one of its controls (a dialog's or a message box's text), as PROBE
# reads them from outside.
expect_window_text() {
    local file texts status
    file=$(host_path 'C:\TEXTS.TXT')
    rm -f "$file"
    wine_timeout 20 wine "$PROBE_EXE" texts "$1" 'C:\TEXTS.TXT' >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null
    status=$?
    if [ $status -ne 0 ]; then
        # The windows that there are, for the report.
        wine_timeout 20 wine "$PROBE_EXE" windows 'C:\WINDOWS.TXT' >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null
        tr -d '\r' <"$(host_path 'C:\WINDOWS.TXT')" >>"$SCENARIO_DIR/output.log" 2>/dev/null
        for f in $(grep -lzE "^TESSALY_WINE_JOB=$(wine_ere "$wine_job")\$" /proc/[0-9]*/environ 2>/dev/null); do
            f=${f%/environ}; echo "process ${f#/proc/}: $(tr '\0' ' ' <"$f/cmdline")" >>"$SCENARIO_DIR/output.log"
        done
        fail "no window \"$1\" whose texts could be read (PROBE texts ended with $status)"
    fi
    texts=$(tr -d '\r' <"$file")
    rm -f "$file"
    grep -qxF -- "$2" <<<"$texts" || fail "the window \"$1\" shows \"$(tr '\n' '|' <<<"$texts")\", not \"$2\""
    say "the window \"$1\" shows \"$2\""
}

# write_ini <file> <text>: replaces a profile file of the Windows directory
# (or a file named by its DOS path) with the text, lines ended by CR LF.
write_ini() {
    local file=$1
    case $file in
    *[\\:]*) file=$(host_path "$file") ;;
    *) file=$(host_path "C:\\windows\\$file") ;;
    esac
    printf '%s' "$2" | sed 's/$/\r/' | as_placer "$file" sh -c 'cat >"$1"' write_ini "$file" ||
        fail "could not write $1"
    say "wrote $1"
}

# The window log ----------------------------------------------------------------

# watch_windows: from now on, every program of the session notes its top-level
# windows' activation, showing, hiding and destruction (PROBE watch, with the
# hook module WATCH.DLL in C:\WATCH; see e2e/watch/watch.cpp).
watch_windows() {
    local ready started
    put_files 'C:\WATCH' "$WATCH_DLL"
    ready=$(host_path 'C:\WATCH')/READY
    wine_timeout 170 wine "$PROBE_EXE" watch 'C:\WATCH\WATCH.DLL' 'C:\WATCH\READY' \
        >>"$SCENARIO_DIR/output.log" 2>&1 </dev/null &
    started=$(scenario_now_ms)
    until [ -f "$ready" ]; do
        [ $(($(scenario_now_ms) - started)) -lt 20000 ] || fail "the window log did not start within 20 s"
        sleep 0.1
    done
    say "the window log runs"
}

# window_log_clear: the window log starts afresh.
window_log_clear() {
    rm -f "$(host_path 'C:\WATCH')"/*.LOG
}

# expect_no_window_of <name> <program file name> <classes>: the window log
# <name>.log, kept by expect_handover, notes no window of the program whose
# class the extended regular expression <classes> matches whole.
expect_no_window_of() {
    local log=$SCENARIO_DIR/$1.log found
    [ -s "$log" ] || fail "expect_no_window_of: no window log $1.log"
    found=$(awk -v program="${2^^}" -v classes="^($3)[|]" '
        { n = split($0, parts, "|"); if (toupper(parts[n]) == program && $5 ~ classes) print }' "$log")
    [ -z "$found" ] || fail "window log $1.log: a window of $2 of the classes $3: $(echo "$found" | head -1)"
    say "no window of $2 of the classes $3"
}

# expect_handover <name> <program file name>: the window log since the last
# window_log_clear (kept as <name>.log in the scenario's folder, and in the
# report) shows the saver handing the foreground to the program: from the
# saver's first activation on, only windows of TSLY.SCR are activated until a
# window of the program is, nothing but the program's windows after it, and a
# window of the saver's is hidden after the program's activation.
expect_handover() {
    local log=$SCENARIO_DIR/$1.log verdict first
    cat "$(host_path 'C:\WATCH')"/*.LOG 2>/dev/null | tr -d '\r' | sort -n -k1,1 >"$log"
    [ -s "$log" ] || fail "the window log is empty"
    first=$(head -1 "$log" | cut -d' ' -f1)
    say "window log $1.log (ms, process, window, event, class|title|program):"
    while read -r time rest; do
        say "  $(printf '%8.1f' "$(awk -v t="$time" -v f="$first" 'BEGIN { print (t - f) / 1000 }')") $rest"
    done <"$log"
    verdict=$(awk -v program="${2^^}" '
        {
            n = split($0, parts, "|"); image = toupper(parts[n]); event = $4
            saver = image == "TSLY.SCR"
        }
        event == "activated" && saver {
            if (taken) bad = bad "; the saver activated after the program: " $0
            seen = 1; next
        }
        event == "activated" && image == program { if (seen) taken = 1; next }
        event == "activated" && seen { bad = bad "; a third window activated: " $0; next }
        event == "hidden" && saver && taken { hiddenAfter = 1 }
        END {
            if (!seen) print "the saver was never activated"
            else if (!taken) print "no window of " program " was activated after the saver"
            else if (bad) print substr(bad, 3)
            else if (!hiddenAfter) print "no window of the saver was hidden after the program was activated"
        }' "$log")
    [ -z "$verdict" ] || fail "window log $1.log: $verdict"
    say "the saver handed the foreground to $2, and activated nothing else"
}
