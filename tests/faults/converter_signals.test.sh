#!/usr/bin/env bash
# Converters never outlive the program or their limits. A fake pdftotext (KOVRA_PDFTOTEXT) that
# starts a helper, leaves a temporary file and never finishes: Ctrl+C, SIGTERM and SIGHUP to
# kovrapage-publish, and SIGTERM to a window, end the converter with its helper and remove every
# file of theirs; the converter's TMPDIR lies in the program's own work folder. Its memory and
# output limits are those of the system, and a breach is reported like a time-out.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=fault_lib.sh
. "$here/fault_lib.sh"

cat >"$work/slow_converter" <<'EOF'
#!/bin/sh
# Leaves a temporary file and a helper, tells where, then waits for ever.
mark=$KOVRA_TEST_MARK
: >"$TMPDIR/lu123.tmp"
sleep 600 &
echo "$! $$ $TMPDIR" >"$mark.tmp" && mv "$mark.tmp" "$mark"
wait
EOF
cat >"$work/limits_converter" <<'EOF'
#!/bin/bash
# Reports the limits it runs under (in kB, as bash's ulimit gives them), then does what it is
# told.
echo "$(ulimit -v) $(ulimit -f)" >"$KOVRA_TEST_MARK"
case $KOVRA_TEST_ACTION in
    write) exec head -c 3000000 /dev/zero >"$6" ;;
    crash) kill -SEGV $$ ;;
esac
EOF
chmod +x "$work/slow_converter" "$work/limits_converter"
printf '%%PDF-1.4\n' >"$work/doc.pdf"

# Alive and not a zombie (a killed helper whose parent is gone may wait for a reaper).
running() { # pid
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

wait_for_mark() { # file
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Starts a program in the background with the slow converter, signals it once the converter
# runs, and checks that everything of the converter is gone and how the program ended: the
# command-line program by the signal, the window as closing it would (status 0).
check_signal() { # what signal expected-status home program-and-args...
    local what=$1 signal=$2 expected=$3 home=$4
    shift 4
    local mark=$work/mark-$RANDOM
    KOVRA_TEST_MARK=$mark KOVRA_PDFTOTEXT=$work/slow_converter KOVRA_PDF_TIME_LIMIT_MS=600000 \
        "$@" >"$work/out.txt" 2>"$work/err.txt" &
    local pid=$!
    if ! wait_for_mark "$mark"; then
        fail "$what: the converter did not start: $(cat "$work/err.txt")"
        kill -9 "$pid"
        return
    fi
    local helper converter tmpdir
    read -r helper converter tmpdir <"$mark"
    case $tmpdir in
        "$home"/.kovrapage-work/*) ;;
        *) fail "$what: the converter's TMPDIR \"$tmpdir\" is not in the program's work folder" ;;
    esac
    kill "-$signal" "$pid"
    local status=0 i
    for ((i = 0; i < 100; i++)); do
        running "$pid" || break
        sleep 0.1
    done
    if running "$pid"; then
        fail "$what: the program did not end within 10 s"
        kill -9 "$pid"
    fi
    { wait "$pid"; } 2>/dev/null || status=$?
    [ "$status" -eq "$expected" ] || fail "$what: exit status $status, $expected expected"
    running "$converter" && fail "$what: the converter still runs"
    running "$helper" && fail "$what: the converter's helper still runs"
    kill -9 "$converter" "$helper" 2>/dev/null
    [ -e "$tmpdir" ] && fail "$what: the converter's files were left in $tmpdir"
    local left
    left=$(find "$home" -mindepth 1 \( -name '.kovra*' -o -name temp.txt \))
    [ -z "$left" ] || fail "$what: left behind: $left"
    ok "$what: converter and helper ended, their files removed (exit status $status)"
}

for signal in INT TERM HUP; do
    home=$(new_home "cli-$signal")
    check_signal "kovrapage-publish, SIG$signal" "$signal" $((128 + $(kill -l "$signal"))) "$home" \
        "$publisher" --home "$home" "$work/doc.pdf"
done

window=$KOVRA_PROGRAM_DIR/KovraPage_2
if [ -x "$window" ]; then
    home=$(new_home window)
    cp "$KOVRA_PROGRAM_DIR"/*.msg "$home/" 2>/dev/null
    check_signal "window, SIGTERM" TERM 0 "$home" \
        env KOVRAPAGE_HOME="$home" QT_QPA_PLATFORM=offscreen "$window" "$work/doc.pdf"
else
    echo "skip: the window (KovraPage_2) is not built"
fi

# --- Limits ---------------------------------------------------------------------------------

check_limit() { # what action expected-message-part
    local home mark=$work/mark-$RANDOM
    home=$(new_home "limit-$RANDOM")
    status=0
    KOVRA_TEST_MARK=$mark KOVRA_TEST_ACTION=$2 KOVRA_PDFTOTEXT=$work/limits_converter \
        KOVRA_CONVERTER_MEMORY_MB=300 KOVRA_CONVERTER_OUTPUT_MB=1 \
        "$publisher" --home "$home" "$work/doc.pdf" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    out=$work/out.txt err=$work/err.txt
    [ "$(cat "$mark" 2>/dev/null)" = "307200 1024" ] ||
        fail "$1: the converter ran with limits \"$(cat "$mark" 2>/dev/null)\", not 300 MB and 1 MB"
    expect_failure "$1" "could not be imported" "$3"
    local left
    left=$(find "$home" -mindepth 1 \( -name '.kovra*' -o -name temp.txt \))
    [ -z "$left" ] || fail "$1: left behind: $left"
    ok "$1: reported with the limit, nothing left"
}
check_limit "output beyond its limit" write "wrote more than its limit of 1 MB"
check_limit "a crash under the memory limit" crash "its limit of 300 MB"

if [ "$failures" -gt 0 ]; then
    echo "$failures converter check(s) failed" >&2
    exit 1
fi
echo "all converter checks passed"
