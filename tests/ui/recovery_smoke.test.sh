#!/usr/bin/env bash
# Smoke test: text typed into KovraPage_2 under Xvfb survives a termination signal. SIGTERM ends
# the program without a question and leaves the changed text as a recovery project in the
# program folder; the next start offers it, opening it brings the text back (a SIGHUP then keeps
# it again), and a run that changed nothing leaves no recovery project.
set -euo pipefail
program=${KOVRA_PROGRAM_DIR:?}
# shellcheck source=xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"


start_xvfb

home=$work/home
cp -r "$program" "$home"
rm -f "$home/KovraPage.ini"
recovered=$home/KovraPage-recovered.prj
options=$home/KovraPage-recovered.opt

start() {
    KOVRAPAGE_HOME="$home" "$home/KovraPage_2" >>"$work/app.log" 2>&1 &
    app=$!
    window=
    for _ in $(seq 150); do
        window=$(xdotool search --name '^K o v r a P a g e$' 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        kill -0 "$app" 2>/dev/null || fail "KovraPage_2 ended early: $(cat "$work/app.log")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no main window"
    sleep 0.5
}

stop_with() { # signal
    kill -"$1" "$app"
    local status=0
    wait "$app" || status=$?
    app=
    [ "$status" -eq 0 ] || fail "exit status $status after SIG$1"
}

question_box() {
    local box=
    for _ in $(seq 100); do
        box=$(xdotool search --name '^KovraPage$' 2>/dev/null | head -n1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    echo "$box"
}

# 1. Typed text, then SIGTERM: nothing is asked, the text is kept.
start
xdotool mousemove --window "$window" 400 300 click 1
xdotool type --delay 20 "Rescued words"
sleep 0.5
stop_with TERM
[ -f "$recovered" ] || fail "no recovery project after SIGTERM"
[ -f "$options" ] || fail "no options file beside the recovery project"
grep -q "Rescued words" "$recovered" || fail "recovery project holds '$(cat "$recovered")'"
[ "$(wc -l <"$options")" -eq 16 ] || fail "options file has $(wc -l <"$options") lines"
[ ! -e "$home/temp.txt" ] || fail "scratch file left behind"

# 2. The next start offers it; Return opens it (the default answer). The recovery project stays
# until the work is saved or let go.
start
box=$(question_box)
[ -n "$box" ] || fail "no offer of the recovered work"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
offer_open() { [ -n "$(xdotool search --name '^KovraPage$' 2>/dev/null || true)" ]; }
for _ in $(seq 50); do offer_open || break; sleep 0.1; done
! offer_open || fail "the offer stayed open after Return"
sleep 0.3
[ -e "$recovered" ] || fail "the recovery project was removed while its work is still unsaved"
# The recovered text is in the editor, still unsaved: a SIGHUP keeps it again.
rm -f "$recovered" "$options"
stop_with HUP
grep -q "Rescued words" "$recovered" || fail "the recovered text did not come back"

# 3. A run that changes nothing keeps nothing.
rm -f "$recovered" "$options"
start
[ -z "$(xdotool search --name '^KovraPage$' 2>/dev/null || true)" ] || fail "an offer without a recovery project"
stop_with TERM
[ ! -e "$recovered" ] || fail "a recovery project without changes"

echo "recovery smoke test passed"
