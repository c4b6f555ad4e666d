# Shared pieces of the fault scripts: sourced, not run.
# Needs KOVRA_PROGRAM_DIR (set by ctest) and a work folder in $work.

publisher=${KOVRA_PROGRAM_DIR:?run through ctest}/kovrapage-publish
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Reports a check as passed when no failure was recorded since the previous report.
reported_failures=0
ok() {
    if [ "$failures" -eq "$reported_failures" ]; then
        echo "ok: $*"
        [ -n "${KOVRA_FAULT_VERBOSE:-}" ] && [ -s "${err:-}" ] && sed 's/^/    /' "$err"
    fi
    reported_failures=$failures
    return 0
}

# A program folder with what publishing reads from it: language files and the two templates.
new_home() {
    local home=$work/$1
    mkdir -p "$home/languages"
    cp "$KOVRA_PROGRAM_DIR"/languages/Lang_*.txt "$home/languages/"
    cp "$KOVRA_PROGRAM_DIR/KovraTop.bin" "$KOVRA_PROGRAM_DIR/KovraBot.bin" "$home/"
    echo "$home"
}

# Every entry below a folder with its type, size and content checksum: two equal snapshots mean
# nothing was written, removed or changed.
snapshot() {
    (cd "$1" && find . -printf '%y %p %s\n' | LC_ALL=C sort &&
        find . -type f -exec md5sum {} + | LC_ALL=C sort)
}

# Runs the publisher; its output lands in $out and $err, its status in $status.
publish() {
    out=$work/out.txt
    err=$work/err.txt
    status=0
    "$publisher" "$@" >"$out" 2>"$err" || status=$?
}

# Runs the publisher as an unprivileged user where file permissions are to matter: directly for a
# normal user, through setpriv as nobody for root (who may read and write anything). Status 77
# when neither is possible. The files involved must be reachable by that user.
publish_unprivileged() {
    out=$work/out.txt
    err=$work/err.txt
    status=0
    if [ "$(id -u)" -ne 0 ]; then
        "$publisher" "$@" >"$out" 2>"$err" || status=$?
    elif command -v setpriv >/dev/null &&
        setpriv --reuid=65534 --regid=65534 --clear-groups -- test -x "$publisher" 2>/dev/null; then
        setpriv --reuid=65534 --regid=65534 --clear-groups -- "$publisher" "$@" >"$out" 2>"$err" ||
            status=$?
    else
        status=77
    fi
}

# The files a user would give to the unprivileged run.
give_to_unprivileged() {
    [ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$@"
    return 0
}

expect_failure() { # what, message part...
    local what=$1
    shift
    if [ "$status" -eq 0 ]; then
        fail "$what: reported success"
        return
    fi
    if [ "$status" -ne 1 ]; then
        fail "$what: exit status $status (1 expected; above 128 means a signal ended it)"
    fi
    if [ -s "$out" ]; then
        fail "$what: printed an entry page although it failed: $(cat "$out")"
    fi
    local part
    for part in "$@"; do
        grep -qF -- "$part" "$err" || fail "$what: message lacks \"$part\": $(cat "$err")"
    done
}

expect_success() { # what
    if [ "$status" -ne 0 ] || [ ! -s "$out" ] || [ ! -f "$(tail -n1 "$out")" ]; then
        fail "$1: status $status, output \"$(cat "$out")\", errors: $(cat "$err")"
        return 1
    fi
    return 0
}

# No generated page anywhere in the program folder outside UPLOAD.
expect_no_stray_pages() { # what home
    local stray
    stray=$(find "$2" -path "$2/UPLOAD" -prune -o -name '*.html' -print -o -name '.*.kovra-part' -print)
    [ -z "$stray" ] || fail "$1: files left behind: $stray"
}
