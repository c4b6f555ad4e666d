#!/usr/bin/env bash
# One writer per program folder. Two kovrapage-publish runs on one program folder: while the
# first works, the second waits briefly, then refuses with a message naming the folder and the
# program that holds it, and changes nothing; given time, it waits and then publishes its own
# document whole. Runs on different program folders go on side by side, and a lock left by a
# killed run is taken over at once.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=fault_lib.sh
. "$here/fault_lib.sh"

# A pdftotext that takes its time (KOVRA_TEST_DELAY seconds) and then writes a short story.
cat >"$work/slow_pdftotext" <<'EOF'
#!/bin/sh
sleep "$KOVRA_TEST_DELAY"
printf 'Slow Story\r\nThe slow document.\r\n' >"$6"
EOF
chmod +x "$work/slow_pdftotext"
printf '%%PDF-1.4\n' >"$work/slow.pdf"
printf 'Quick Story\r\nThe quick document.\r\n' >"$work/quick.txt"

# Starts a run of the slow document in the background; its status lands in $work/slow.status.
start_slow() { # home delay
    rm -f "$work/slow.status"
    (
        status=0
        KOVRA_TEST_DELAY=$2 KOVRA_PDFTOTEXT=$work/slow_pdftotext \
            "$publisher" --home "$1" "$work/slow.pdf" >"$work/slow.out" 2>"$work/slow.err" ||
            status=$?
        echo "$status" >"$work/slow.status"
    ) &
    slow_job=$!
    # Until it holds the lock.
    local i
    for ((i = 0; i < 100; i++)); do
        [ -e "$1/.kovrapage.lock" ] && return
        sleep 0.05
    done
}

# --- A second run while the first works: refused ---------------------------------------------

home=$(new_home busy)
start_slow "$home" 3
before=$(snapshot "$home/UPLOAD")
status=0
KOVRA_LOCK_WAIT_MS=300 "$publisher" --home "$home" "$work/quick.txt" >"$work/out.txt" \
    2>"$work/err.txt" || status=$?
out=$work/out.txt err=$work/err.txt
expect_failure "second run while the first works" "Another KovraPage program is working in this program folder" \
    "$home" "kovrapage-publish, process"
[ "$(snapshot "$home/UPLOAD")" = "$before" ] || fail "the refused run changed UPLOAD"
wait "$slow_job"
[ "$(cat "$work/slow.status")" = 0 ] || fail "the first run failed: $(cat "$work/slow.err")"
grep -q "The slow document" "$home/UPLOAD/Slow_Story/slow_story_0.html" ||
    fail "the first run's publication does not hold its document"
[ -e "$home/UPLOAD/Quick_Story" ] && fail "the refused run published"
ok "a second run on a busy program folder refuses with the holder named; the first publishes"

# --- A second run that waits long enough: both publish, each its own document ---------------

home=$(new_home waits)
start_slow "$home" 1
status=0
KOVRA_LOCK_WAIT_MS=20000 "$publisher" --home "$home" "$work/quick.txt" >"$work/out.txt" \
    2>"$work/err.txt" || status=$?
out=$work/out.txt err=$work/err.txt
expect_success "a second run that waits"
wait "$slow_job"
[ "$(cat "$work/slow.status")" = 0 ] || fail "the first run failed: $(cat "$work/slow.err")"
grep -q "The slow document" "$home/UPLOAD/Slow_Story/slow_story_0.html" ||
    fail "the first publication does not hold its own document"
grep -q "The quick document" "$home/UPLOAD/Quick_Story/quick_story_0.html" ||
    fail "the second publication does not hold its own document"
grep -rq "The quick document" "$home/UPLOAD/Slow_Story" && fail "the documents were mixed"
ok "a second run waits for the first; each publication holds its own document"

# --- A window holds its program folder for as long as it is open ----------------------------

window=$KOVRA_PROGRAM_DIR/KovraPage_2
if [ -x "$window" ]; then
    home=$(new_home window)
    KOVRAPAGE_HOME=$home QT_QPA_PLATFORM=offscreen "$window" >/dev/null 2>&1 &
    window_pid=$!
    for ((i = 0; i < 100; i++)); do
        [ -e "$home/.kovrapage.lock" ] && break
        sleep 0.05
    done
    status=0
    KOVRA_LOCK_WAIT_MS=300 "$publisher" --home "$home" "$work/quick.txt" >"$work/out.txt" \
        2>"$work/err.txt" || status=$?
    out=$work/out.txt err=$work/err.txt
    expect_failure "a run beside an open window" "KovraPage_2, process $window_pid"
    kill -TERM "$window_pid"
    { wait "$window_pid"; } 2>/dev/null
    status=0
    KOVRA_LOCK_WAIT_MS=0 "$publisher" --home "$home" "$work/quick.txt" >"$work/out.txt" \
        2>"$work/err.txt" || status=$?
    expect_success "a run after the window closed"
    ok "an open window holds its program folder; once it is closed a run goes ahead"
else
    echo "skip: the window (KovraPage_2) is not built"
fi

# --- Different program folders: side by side -------------------------------------------------

home=$(new_home one)
other=$(new_home two)
start_slow "$home" 2
status=0
KOVRA_LOCK_WAIT_MS=0 "$publisher" --home "$other" "$work/quick.txt" >"$work/out.txt" \
    2>"$work/err.txt" || status=$?
out=$work/out.txt err=$work/err.txt
expect_success "a run on another program folder"
[ -s "$work/slow.status" ] && fail "the run on the other folder waited for the first"
wait "$slow_job"
[ "$(cat "$work/slow.status")" = 0 ] || fail "the first run failed: $(cat "$work/slow.err")"
ok "runs on different program folders go on side by side"

# --- A lock left by a killed run -------------------------------------------------------------

home=$(new_home stale)
KOVRA_TEST_DELAY=30 KOVRA_PDFTOTEXT=$work/slow_pdftotext "$publisher" --home "$home" \
    "$work/slow.pdf" >/dev/null 2>&1 &
pid=$!
for ((i = 0; i < 100; i++)); do
    [ -d "$home/.kovrapage-work" ] && break
    sleep 0.05
done
kill -9 "$pid"
{ wait "$pid"; } 2>/dev/null
[ -e "$home/.kovrapage.lock" ] || fail "the killed run left no lock to take over (test setup)"
status=0
KOVRA_LOCK_WAIT_MS=0 "$publisher" --home "$home" "$work/quick.txt" >"$work/out.txt" \
    2>"$work/err.txt" || status=$?
out=$work/out.txt err=$work/err.txt
expect_success "a run after a killed one"
left=$(find "$home" -mindepth 1 \( -name '.kovra*' -o -name temp.txt \))
[ -z "$left" ] || fail "what the killed run left is still there: $left"
ok "the lock of a killed run is taken over at once and its leftovers removed"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of two runs failed" >&2
    exit 1
fi
echo "all checks of two runs passed"
