# The Wine harness's core, sourced by the Wine scripts (run-exe.sh,
# make-template.sh, scenario.sh). Everything lives in one Windows build tree
# (TESSALY_BUILD, by default build/windows of the repository):
#
#   wine/template      the Wine prefix made once per run (make-template.sh)
#   wine/jobs/NAME.*   the prefixes of the conformance tests, one per test run
#   e2e/SCENARIO/      a scenario's prefix, screenshots and report
#
# A job (one conformance test or one scenario) gets:
#   - a fresh copy of the template, and so a wineserver of its own: ending it
#     with `wineserver -k` touches no other job;
#   - a display of its own: a fresh Xvfb, or the user's DISPLAY when one is set
#     (TESSALY_WINE_XVFB=1 asks for an Xvfb all the same);
#   - a time limit on every Wine command (wine_timeout);
#   - an end that always runs (an EXIT trap): `wineserver -k`, then any process
#     still marked with the job's name is ended by its id, then the Xvfb;
#   - Wine as root, or, once handed over (wine_hand_over), as an unprivileged
#     account whose processes carry the same mark.
#     A `wineserver -w` would wait for ever: Wine's desktop process (explorer)
#     stays as long as the server does.
#
# Every Wine process of a job carries TESSALY_WINE_JOB=<job folder> in its
# environment, so that what an interrupted run left behind can be found and
# ended by id (wine_sweep), and nothing else.

wine_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wine_build=$(realpath -m "${TESSALY_BUILD:-$wine_repo/build/windows}")
wine_root=$wine_build/wine
wine_template=$wine_root/template
wine_stamp=.tessaly-template # in the template: made whole at this time
wine_screen=${TESSALY_WINE_SCREEN:-1024x768x24}

# The state of the job that this shell runs (one at a time).
wine_job=
wine_prefix=
wine_xvfb_pid=
wine_env=()

wine_say() { echo "wine-harness: $*" >&2; }

# wine_pids_marked <ERE of a job folder>: the ids of the processes whose
# environment marks them as belonging to a matching job.
wine_pids_marked() {
    local f pid
    for f in $(grep -lzE "^TESSALY_WINE_JOB=($1)\$" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${f#/proc/}
        pid=${pid%/environ}
        [ "$pid" != "$$" ] && [ "$pid" != "${BASHPID:-}" ] && echo "$pid"
    done
}

wine_ere() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g'; }

# wine_kill_pids <pid...>: ends the given processes (TERM, then KILL).
wine_kill_pids() {
    [ $# -gt 0 ] || return 0
    kill -TERM "$@" 2>/dev/null
    local _ pid alive
    for _ in $(seq 1 20); do
        # kill -0 with several ids fails as soon as one of them has ended:
        # each is asked on its own, until none is left.
        alive=()
        for pid in "$@"; do
            kill -0 "$pid" 2>/dev/null && alive+=("$pid")
        done
        [ ${#alive[@]} -gt 0 ] || return 0
        set -- "${alive[@]}"
        sleep 0.1
    done
    kill -KILL "$@" 2>/dev/null
    return 0
}

# wine_sweep <folder>: ends, by id, every process left behind by a job in or
# under <folder> (a run that was killed before its end could run).
wine_sweep() {
    local pids
    pids=$(wine_pids_marked "$(wine_ere "$1")(/.*)?")
    if [ -n "$pids" ]; then
        wine_say "ending processes left by an earlier run under $1:" $pids
        # shellcheck disable=SC2086
        wine_kill_pids $pids
    fi
}

# wine_display_start: a display for the job. Xvfb picks a free display number
# itself (-displayfd), so that concurrent jobs never race for one.
wine_display_start() {
    if [ -n "${DISPLAY:-}" ] && [ "${TESSALY_WINE_XVFB:-0}" != 1 ]; then
        return 0
    fi
    local file="$wine_job/display" _
    rm -f "$file"
    # -noreset: left to itself, the server resets (drops its root window's
    # properties, its atoms and its grabs) whenever its last client goes, as
    # the harness's xdotool does every tenth of a second until Wine's desktop
    # connects; a session's display keeps its state from its start to its end.
    TESSALY_WINE_JOB=$wine_job Xvfb -displayfd 3 -screen 0 "$wine_screen" -nolisten tcp -noreset \
        3>"$file" </dev/null >"$wine_job/xvfb.log" 2>&1 8>&- &
    wine_xvfb_pid=$!
    for _ in $(seq 1 100); do
        if [ -s "$file" ]; then
            export DISPLAY=":$(cat "$file")"
            return 0
        fi
        kill -0 "$wine_xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    wine_say "Xvfb did not start (see $wine_job/xvfb.log)"
    return 1
}

wine_display_stop() {
    [ -n "$wine_xvfb_pid" ] || return 0
    wine_kill_pids "$wine_xvfb_pid"
    wait "$wine_xvfb_pid" 2>/dev/null
    wine_xvfb_pid=
}

# wine_job_start <job folder> <prefix>: makes the folder, starts the display
# and sets the environment of the job's Wine commands. The job ends with
# wine_job_end, which the EXIT trap set here runs in any case.
wine_job_start() {
    wine_job=$1
    wine_prefix=$2
    mkdir -p "$wine_job"
    trap wine_job_exit EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    wine_display_start || return 1
    wine_env=(env TESSALY_WINE_JOB="$wine_job" WINEPREFIX="$wine_prefix"
        WINEDEBUG="${WINEDEBUG:--all}"
        "WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
        DISPLAY="$DISPLAY")
}

# wine_timeout <seconds> <command...>: runs a command of the job (wine,
# wineserver, wineboot) in the job's environment, ended after <seconds>.
# Exit code 124 means that the time ran out.
wine_timeout() {
    local limit=$1
    shift
    timeout --kill-after=5 "$limit" "${wine_env[@]}" "$@" 8>&-
}

# wine_session_start: starts the job's wineserver at once and keeps it until
# the job's end, as a Windows session lasts from program to program. Left to
# itself, the server ends with the last program, and the next program pays
# for a new session (seconds, instead of a fraction of one).
wine_session_start() {
    wine_timeout 10 wineserver -p </dev/null >>"$wine_job/wineserver.log" 2>&1 ||
        { wine_say "the wineserver of $wine_prefix did not start"; return 1; }
}

# The standard user -------------------------------------------------------
#
# Wine run as root lets every program write everything, the Windows directory
# included; most people run Windows as standard users, who may not. A job can
# hand its prefix to an unprivileged account (wine_hand_over), after which its
# Wine commands run as that account: the prefix is the account's, but the
# Windows directory and everything in it stay root's, so that a write there
# fails as it does for a standard user (docs/wine.md). Wine serves no prefix
# that its caller does not own, root included: whatever the job prepares with
# Wine as root comes before the hand-over.

wine_account=${TESSALY_WINE_ACCOUNT:-tessaly}
wine_account_user= # set once the job's Wine commands run as the account
wine_account_run=() # the command prefix that runs a command as the account

# wine_account_ensure: makes the account where it is missing (as root).
wine_account_ensure() {
    id -u "$wine_account" >/dev/null 2>&1 && return 0
    if [ "$(id -u)" -ne 0 ]; then
        wine_say "the account $wine_account is missing, and only root can make it"
        return 1
    fi
    # Jobs of other build trees may make it at the same moment.
    (
        flock -w 60 9 || exit 1
        id -u "$wine_account" >/dev/null 2>&1 ||
            timeout 60 useradd --create-home --user-group --shell /usr/sbin/nologin \
                --comment "Tessaly's standard user under Wine" "$wine_account"
    ) 9>/tmp/tessaly-wine-account.lock
    id -u "$wine_account" >/dev/null 2>&1 || {
        wine_say "the account $wine_account could not be made"
        return 1
    }
    wine_say "made the account $wine_account"
}

# wine_hand_over: from here on, the job's Wine commands run as the account.
# The job's wineserver (root's) ends first; the prefix then becomes the
# account's, but for the Windows directory, which stays root's whole, and the
# files that the prefix shares with the template, which stay root's and so
# cannot be written through it. The account's temporary folder is the job's.
wine_hand_over() {
    [ -z "$wine_account_user" ] || return 0
    if [ "$(id -u)" -ne 0 ]; then
        wine_say "only root can hand a prefix to the account $wine_account"
        return 1
    fi
    wine_account_ensure || return 1
    local uid gid home pids
    uid=$(id -u "$wine_account") && gid=$(id -g "$wine_account") || return 1
    home=$(getent passwd "$wine_account" | cut -d: -f6)
    # Root's server writes the registry when it ends: it must be gone before
    # the files change hands, or it would write them back as root's.
    wine_timeout 20 wineserver -k 2>/dev/null
    wine_timeout 20 wineserver -w 2>/dev/null
    pids=$(wine_pids_marked "$(wine_ere "$wine_job")" | grep -vx "${wine_xvfb_pid:-none}")
    if [ -n "$pids" ]; then
        wine_say "root's programs of $wine_job outlived wineserver -k; ending them:" $pids
        # shellcheck disable=SC2086
        wine_kill_pids $pids
    fi
    find "$wine_prefix" -path "$wine_prefix/drive_c/windows" -prune -o \
        \( -type d -o -type l -o -links 1 \) -print0 | xargs -0 -r chown -h "$uid:$gid" || {
        wine_say "the prefix $wine_prefix could not be handed to $wine_account"
        return 1
    }
    mkdir -p "$wine_job/tmp" && chown "$uid:$gid" "$wine_job/tmp" && chmod 700 "$wine_job/tmp" ||
        return 1
    # setpriv changes the user and runs the command in its place: the time
    # limit's signals reach Wine itself, and the environment (the job's mark
    # among it) is kept.
    wine_account_run=(setpriv --reuid="$uid" --regid="$gid" --init-groups)
    wine_env=("${wine_account_run[@]}"
        env HOME="$home" USER="$wine_account" LOGNAME="$wine_account" TMPDIR="$wine_job/tmp"
        "${wine_env[@]}")
    wine_account_user=$wine_account
}

# wine_job_end: ends the job: its wineserver and every process of its prefix,
# then its display. Returns non-zero when something had to be forced or the
# template was written through the job's prefix.
wine_job_end() {
    [ -n "$wine_job" ] || return 0
    local status=0 pids
    if [ ${#wine_env[@]} -gt 0 ] && [ -e "$wine_prefix" ]; then
        wine_timeout 20 wineserver -k 2>/dev/null
    fi
    pids=$(wine_pids_marked "$(wine_ere "$wine_job")" | grep -vx "${wine_xvfb_pid:-none}")
    if [ -n "$pids" ]; then
        wine_say "processes of $wine_job outlived wineserver -k; ending them:" $pids
        # shellcheck disable=SC2086
        wine_kill_pids $pids
        status=1
    fi
    wine_display_stop
    wine_template_check || status=1
    wine_job=
    wine_prefix=
    wine_account_user=
    wine_account_run=()
    return $status
}

wine_job_exit() {
    local status=$?
    wine_job_end || { [ $status -eq 0 ] && status=1; }
    exit $status
}

# The template -----------------------------------------------------------

wine_lock() { # <mode: -s|-x>: takes the template's lock on fd 8
    mkdir -p "$wine_root"
    exec 8>"$wine_root/template.lock"
    flock "$1" -w 600 8 || { wine_say "the template stays locked"; return 1; }
}
wine_unlock() { exec 8>&-; }

# wine_template_make [--if-missing]: makes the template prefix with wineboot,
# in a folder of its own, and puts it in place whole.
wine_template_make() {
    wine_lock -x || return 1
    if [ "${1:-}" = --if-missing ] && [ -f "$wine_template/$wine_stamp" ]; then
        wine_unlock
        return 0
    fi
    local new=$wine_root/template.new started=$SECONDS status=0
    rm -rf "$new"
    (
        wine_job_start "$wine_root/template.job" "$new" || exit 1
        wine_timeout 180 wineboot -i >"$wine_job/wineboot.log" 2>&1 || {
            wine_say "wineboot failed or took too long (see $wine_job/wineboot.log)"
            exit 1
        }
        # With no window manager on the display, Wine places every window
        # itself: otherwise a maximized program keeps its first size on the
        # screen (see docs/wine.md).
        wine_timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
            >>"$wine_job/wineboot.log" 2>&1 || {
            wine_say "the X11 driver's setting could not be made (see $wine_job/wineboot.log)"
            exit 1
        }
        # Wine's Marlett draws the caption buttons (without it they show as
        # the letters "0 2 r"). Debian's Wine does not load the fonts of
        # fonts-wine from where the package puts them; from the prefix's
        # Fonts folder it does (see docs/wine.md).
        mkdir -p "$new/drive_c/windows/Fonts" &&
            cp /usr/share/wine/fonts/marlett.ttf "$new/drive_c/windows/Fonts/" || {
            wine_say "Wine's Marlett font is missing: install fonts-wine (tools/bootstrap.sh)"
            exit 1
        }
        # The faces that programs ask for by name are Liberation's, as the
        # stand-in draws them: without these, Wine has no "Times New Roman"
        # and falls back to its default sans face (see docs/wine.md).
        local replacement
        for replacement in "Times New Roman=Liberation Serif" "Arial=Liberation Sans" \
            "Courier New=Liberation Mono"; do
            wine_timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' \
                /v "${replacement%%=*}" /d "${replacement#*=}" /f >>"$wine_job/wineboot.log" 2>&1 || {
                wine_say "the font replacement $replacement could not be made (see $wine_job/wineboot.log)"
                exit 1
            }
        done
        # Wait for the registry to be written; the template has no desktop
        # process yet, so the server ends by itself.
        wine_timeout 60 wineserver -w
        [ -f "$new/system.reg" ] || { wine_say "wineboot made no registry in $new"; exit 1; }
    ) || status=1
    if [ $status -eq 0 ]; then
        # The user folders of a new prefix are links to the host's home: make
        # them folders of the prefix, so that no job writes outside its prefix.
        local link
        find "$new/drive_c/users" -type l -print0 | while IFS= read -r -d '' link; do
            rm -f "$link" && mkdir -p "$link"
        done
        touch "$new/$wine_stamp"
        rm -rf "$wine_template"
        mv "$new" "$wine_template"
        wine_say "template prefix made in $((SECONDS - started)) s: $wine_template"
    fi
    wine_unlock
    return $status
}

wine_template_ensure() { wine_template_make --if-missing; }

# wine_run_start: the start of a run of the build tree's Wine jobs (the
# Windows tests, the main job): ends what an interrupted run left behind,
# clears the conformance tests' prefixes and makes a fresh template.
wine_run_start() {
    wine_sweep "$wine_build"
    rm -rf "$wine_root/jobs"
    wine_template_make
}

# wine_template_copy <prefix>: a fresh copy of the template. Wine's programs
# and libraries (nine tenths of its 700 MB) are hard-linked: no job writes
# into them, and wine_template_check makes sure of it. Everything else (the
# registry, the INI files, the folders) is the copy's own.
wine_shared='-iname *.dll -o -iname *.exe -o -iname *.nls -o -iname *.drv -o -iname *.sys
    -o -iname *.acm -o -iname *.cpl -o -iname *.ocx -o -iname *.tlb -o -iname *.ds
    -o -iname *.msstyles'
wine_template_copy() {
    local dest=$1 status=0
    wine_template_ensure || return 1
    wine_lock -s || return 1
    rm -rf "$dest"
    mkdir -p "$dest"
    cp -al "$wine_template/." "$dest/" || status=1
    # shellcheck disable=SC2086 # the patterns are meant to be split, not globbed
    (cd "$wine_template" && set -f && find . -type f ! \( $wine_shared \) -print0 |
        xargs -0 -r cp -p --remove-destination --parents -t "$dest") || status=1
    wine_unlock
    [ $status -eq 0 ] || wine_say "the template could not be copied to $dest"
    return $status
}

# wine_template_check: nothing in the template has changed since it was made.
# When a job wrote into a file that it shares with the template, the template
# is no longer what wineboot made: it is marked to be made again, and the job
# fails.
wine_template_check() {
    [ -f "$wine_template/$wine_stamp" ] || return 0
    local changed
    changed=$(find "$wine_template" -type f -newer "$wine_template/$wine_stamp" -print -quit 2>/dev/null)
    [ -z "$changed" ] && return 0
    wine_say "a job wrote into ${changed#"$wine_template"/}, shared with the template;" \
        "the template will be made again"
    rm -f "$wine_template/$wine_stamp"
    return 1
}
