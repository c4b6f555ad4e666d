#!/usr/bin/env bash
# Smoke test: KovraPage_2 starts under Xvfb from a copy of the program folder, shows its
# window, ends on SIGTERM like a closed window (settings file written, scratch file removed),
# and stops before showing a window when its language file is missing.
# Usage: kovrapage2_smoke.test.sh [variant]: the other programs' smoke tests run it with 1 or 3.
set -euo pipefail
variant=${1:-2}
name=KovraPage_$variant
program=${KOVRA_PROGRAM_DIR:?}
# shellcheck source=xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"


start_xvfb

find_window() {
    xdotool search --name '^K o v r a P a g e$' 2>/dev/null | head -n1 || true
}

# 1. A normal run ended by SIGTERM.
cp -r "$program" "$work/home"
rm -rf "$work/home/KovraPage.ini" "$work/home/UPLOAD" "$work/home/temp.txt"
printf 'scratch\r\n' >"$work/home/temp.txt"
KOVRAPAGE_HOME="$work/home" "$work/home/$name" >"$work/app.log" 2>&1 &
app=$!
window=
for _ in $(seq 150); do
    window=$(find_window)
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || fail "$name ended early: $(cat "$work/app.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no window named 'K o v r a P a g e' appeared"
xwininfo -root -tree | grep -q '"K o v r a P a g e"' || fail "window not in the tree"

kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"

ini="$work/home/KovraPage.ini"
[ -f "$ini" ] || fail "no settings file written"
[ "$(wc -l <"$ini")" -eq 6 ] || fail "settings file has $(wc -l <"$ini") lines"
[ "$(head -n1 "$ini")" = "$variant"$'\r' ] || fail "first line is '$(head -n1 "$ini" | od -c)'"
[ "$(grep -c $'\r$' "$ini")" -eq 6 ] || fail "lines not ended by CR LF"
[ "$(sed -n 4p "$ini" | tr -d '\r')" -ge 14300 ] || fail "outer width below the minimum"
[ ! -e "$work/home/temp.txt" ] || fail "scratch file left behind"
[ -d "$work/home/UPLOAD" ] || fail "no UPLOAD folder"

# 2. A missing language file: no window, nothing written. The message box is answered.
rm -rf "$work/home2"
cp -r "$program" "$work/home2"
rm -rf "$work/home2/UPLOAD"
printf '%s\r\n0\r\n0\r\n14500\r\n9000\r\nzz\r\n' "$variant" >"$work/home2/KovraPage.ini"
before=$(md5sum <"$work/home2/KovraPage.ini")
KOVRAPAGE_HOME="$work/home2" "$work/home2/$name" >"$work/app2.log" 2>&1 &
app=$!
box=
for _ in $(seq 100); do
    box=$(xdotool search --name '^KovraPage$' 2>/dev/null | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no message box for the missing language file"
[ -z "$(find_window)" ] || fail "the main window was shown"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
status=0
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
wait "$app" || status=$?
app=
[ "$status" -ne 0 ] || fail "the program reported success without a language file"
[ "$(md5sum <"$work/home2/KovraPage.ini")" = "$before" ] || fail "settings file changed"
[ ! -e "$work/home2/UPLOAD" ] || fail "UPLOAD created"

echo "$name smoke test passed"
