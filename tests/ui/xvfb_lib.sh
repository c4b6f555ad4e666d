# Shared by the window smoke tests: a work folder removed at exit (with the program and the X
# server, if started), fail(), and a display of the test's own.
# The sourcing script sets $app to the program's process id once it starts one.

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a free display number (Xvfb picks it and reports it) and exports DISPLAY.
# -noreset: the server resets when its last client leaves (a program's exit), and the next
# program, connecting at that moment, would find no display and abort.
start_xvfb() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
}
