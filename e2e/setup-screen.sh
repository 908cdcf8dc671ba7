#!/bin/bash
# The installer's screen on a 640 x 480 display: SETUP.EXE under Wine shows its
# gradient and the welcome dialog; the stand-in's screenshot of the same screen
# (the native setup on the session tests/programs/sessions/setup-screen) has the same
# band pixels in the columns away from the title and the dialog, and its title
# in the same place within a few pixels. Both screenshots are put side by side
# in side-by-side.png.
export TESSALY_WINE_SCREEN=640x480x24 TESSALY_WINE_XVFB=1 # a display of that size of its own
. "$(dirname "$0")/../tools/wine/scenario.sh"
scenario_begin setup-screen

native_setup=$wine_repo/build/native/setup/setup
[ -x "$native_setup" ] ||
    fail "the native setup is missing: cmake --preset native && cmake --build --preset native"

# The stand-in's screenshot, from the native command line.
work=$SCENARIO_DIR/standin-session
cp -r "$wine_repo/tests/programs/sessions/setup-screen" "$work" || fail "could not copy the session"
TESSALY_SESSION=$work/session.ini timeout 30 "$native_setup" >"$SCENARIO_DIR/standin.log" 2>&1 ||
    fail "the native setup failed (see standin.log)"
cp "$work/welcome.png" "$SCENARIO_DIR/standin.png" || fail "the native setup wrote no screenshot"
say "the stand-in's screenshot: standin.png"

# The real program under Wine.
put_files 'C:\SETUP' "$SETUP_EXE"
start_program 30 'C:\SETUP\SETUP.EXE'
wait_window 20 'Tessaly Setup'
dialog=$WINDOW

# The screen is whole once the gradient's last band and the dialog's face
# show; they are drawn after the window appears.
started=$(scenario_now_ms)
while :; do
    screenshot_quietly wine
    [ "$(pixel wine 630 475)" = "0,0,5" ] && [ "$(pixel wine 320 200)" != "0,0,148" ] && break
    [ $(($(scenario_now_ms) - started)) -lt 10000 ] || fail "the gradient and the dialog were not drawn within 10 s"
    sleep 0.2
done
say "screenshot wine.png"

# crop <screenshot> <geometry>: a part of a screenshot, as a file of its own.
crop() {
    convert "$SCENARIO_DIR/$1.png" -crop "$2" +repage "$SCENARIO_DIR/$1-$3.png" 2>>"$SCENARIO_DIR/output.log" ||
        fail "could not crop $1.png"
}
# expect_same <geometry> <name> <what>: the two screenshots agree pixel for pixel there.
expect_same() {
    local differ
    crop wine "$1" "$2"
    crop standin "$1" "$2"
    differ=$(compare -metric AE "$SCENARIO_DIR/wine-$2.png" "$SCENARIO_DIR/standin-$2.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "$3: $differ pixels differ (wine-$2.png, standin-$2.png)"
    rm -f "$SCENARIO_DIR/wine-$2.png" "$SCENARIO_DIR/standin-$2.png"
    say "$3: the same pixels"
}
# The bands at the right, beside the dialog, from top to bottom; at the left,
# below the title.
expect_same 170x480+470+0 right "the bands right of the dialog"
expect_same 180x400+0+80 left "the bands left of the dialog, below the title"

# The title: the white pixels of the top-left corner, as a bounding box.
title_box() { # <screenshot>: "width height left top"
    convert "$SCENARIO_DIR/$1.png" -crop 180x80+0+0 +repage -fill black +opaque white -trim \
        -format '%w %h %X %Y' info: 2>>"$SCENARIO_DIR/output.log" | tr -d '+'
}
read -r ww wh wx wy <<<"$(title_box wine)"
read -r sw sh sx sy <<<"$(title_box standin)"
say "the title: ${ww}x${wh} at $wx,$wy under Wine, ${sw}x${sh} at $sx,$sy on the stand-in"
near() { [ $(($1 - $2)) -le 3 ] && [ $(($2 - $1)) -le 3 ]; }
near "$wx" "$sx" && near "$wy" "$sy" && near "$((wx + ww))" "$((sx + sw))" &&
    near "$((wy + wh))" "$((sy + sh))" || fail "the titles' boxes differ by more than 3 pixels"
[ "$ww" -gt 60 ] && [ "$wh" -gt 15 ] || fail "no title under Wine"

convert "$SCENARIO_DIR/wine.png" "$SCENARIO_DIR/standin.png" -bordercolor white -border 4 +append \
    "$SCENARIO_DIR/side-by-side.png" 2>>"$SCENARIO_DIR/output.log" || fail "no side-by-side picture"
say "side-by-side.png: Wine at the left, the stand-in at the right"

# Leave: Esc in the welcome dialog, Enter in the closing one.
press "$dialog" Escape
wait_window_gone 10 "$dialog"
wait_window 20 'Tessaly Setup'
press "$WINDOW" Return
wait_program 0
scenario_end
