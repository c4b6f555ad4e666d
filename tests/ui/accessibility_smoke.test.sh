#!/usr/bin/env bash
# Accessibility smoke test: each program (KovraPage_1, _2, _3) runs under Xvfb with the
# accessibility bus on, in English and in Italian, and its tree as a screen reader sees it
# (AT-SPI, walked by accessibility_tree.py) has no unnamed button, field or list, no separator
# exposed as a button, the main window under its plain name and names from the language file.
# Needs python3-pyatspi, at-spi2-core and dbus (dbus-run-session); it starts a session bus of its
# own, so it runs the same on a desktop, in CI and as root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${KOVRA_PROGRAM_DIR:?}
# Debian's pyatspi belongs to the system Python, whatever python3 comes first on the PATH.
python=/usr/bin/python3

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ -z "${KOVRA_ACCESSIBILITY_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (package dbus)"
    "$python" -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (package python3-pyatspi)"
    [ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi-bus-launcher is missing (package at-spi2-core)"
    # A session bus of our own: the accessibility bus is started on it when the program asks.
    KOVRA_ACCESSIBILITY_BUS=1 exec timeout --kill-after=10 600 dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"

start_xvfb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
unset QT_QPA_PLATFORM

failures=0
for variant in 1 2 3; do
    for language in en it; do
        name=KovraPage_$variant
        rm -rf "$work/home"
        cp -r "$program" "$work/home"
        rm -rf "$work/home/UPLOAD" "$work/home/temp.txt"
        printf '%s\r\n300\r\n300\r\n14505\r\n9000\r\n%s\r\n' "$variant" "$language" \
            >"$work/home/KovraPage.ini"
        KOVRAPAGE_HOME="$work/home" "$work/home/$name" >"$work/app.log" 2>&1 &
        app=$!
        for _ in $(seq 150); do
            xdotool search --name '^K o v r a P a g e$' >/dev/null 2>&1 && break
            kill -0 "$app" 2>/dev/null || fail "$name ($language) ended early: $(cat "$work/app.log")"
            sleep 0.1
        done
        status=0
        timeout --kill-after=5 120 "$python" "$here/accessibility_tree.py" "$app" \
            "$work/home/languages/Lang_$language.txt" "$variant" >"$work/tree.log" 2>&1 || status=$?
        if [ "$status" -eq 0 ]; then
            echo "ok: $name ($language): $(tail -n1 "$work/tree.log")"
        else
            echo "FAIL: $name ($language), status $status:" >&2
            sed 's/^/    /' "$work/tree.log" >&2
            failures=$((failures + 1))
        fi
        kill -TERM "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
        app=
    done
done
[ "$failures" -eq 0 ] || fail "$failures program runs with accessibility problems"
echo "PASS: every program's accessibility tree in English and Italian"
