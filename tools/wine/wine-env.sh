# Sourced by the Wine scripts: the run's prefix and display.
#
# TESSALY_WINEPREFIX names the prefix to use (default: build/wine/prefix under
# the repository). It is made once with wineboot and reused. Without a DISPLAY,
# an Xvfb display is started for the prefix and left running for later steps
# of the same run (its number is kept beside the prefix).

wine_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX=${TESSALY_WINEPREFIX:-$wine_repo/build/wine/prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

wine_display() {
    if [ -n "${DISPLAY:-}" ]; then
        return 0
    fi
    local file="$WINEPREFIX.display" n
    if [ -f "$file" ]; then
        n=$(cat "$file")
        if xdpyinfo -display ":$n" >/dev/null 2>&1 || [ -e "/tmp/.X11-unix/X$n" ]; then
            export DISPLAY=":$n"
            return 0
        fi
    fi
    for n in $(seq 90 140); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        for _ in $(seq 1 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            sleep 0.1
        done
        if [ -e "/tmp/.X11-unix/X$n" ]; then
            echo "$n" >"$file"
            export DISPLAY=":$n"
            return 0
        fi
    done
    echo "no X display could be started" >&2
    return 1
}

wine_prepare() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    wine_display || return 1
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            timeout 120 wineboot -i >/dev/null 2>&1
            timeout 60 wineserver -w 2>/dev/null
        fi
    ) 9>"$WINEPREFIX.lock"
    [ -f "$WINEPREFIX/system.reg" ] || { echo "the Wine prefix $WINEPREFIX could not be made" >&2; return 1; }
}
