#!/usr/bin/env bash
# A disk that fills while kovrapage-publish works: first under a file-size limit (ulimit -f, which
# the program must survive: it ignores SIGXFSZ so the write fails like one on a full disk), then
# on a real full file system, a small tmpfs mounted in a private mount namespace where the
# machine allows it. Each time: a clear message naming the cause, exit status 1, no half
# publication reported as done, the previous publication as it was, nothing left behind.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Messages from the system (strerror) in English, whatever the machine's language.
export LC_ALL=C.UTF-8

# The part that runs inside the private mount namespace: "$0 --tmpfs WORK".
if [ "${1:-}" = "--tmpfs" ]; then
    work=$2
    # shellcheck source=fault_lib.sh
    . "$here/fault_lib.sh"
    disk=$work/disk
    mkdir -p "$disk"
    mount -t tmpfs -o size=1m,mode=755 kovra-full "$disk" 2>/dev/null || exit 77
    # Only the program folder lies on the small disk; documents and messages stay outside it.
    home=$(new_home disk/home)
    printf 'Full Story\r\nThe short first version.\r\n' >"$work/small.txt"
    publish --home "$home" "$work/small.txt"
    expect_success "tmpfs: first publication" || exit 1
    before=$(snapshot "$home")

    # The scratch copy (590 kB) fits, the page (790 kB) does not: the disk fills while it is
    # written.
    awk 'BEGIN { printf "Full Story\r\n"; for (i = 0; i < 50000; i++) printf "line %d\r\n", i }' \
        >"$work/pages.txt"
    publish --home "$home" --keep-markers "$work/pages.txt"
    expect_failure "tmpfs: pages fill the disk" "No space left on device" "Nothing was published."
    [ "$(snapshot "$home")" = "$before" ] || fail "tmpfs: pages fill the disk: the program folder changed"

    # The document itself does not fit into the scratch file.
    head -c 2000000 /dev/zero | tr '\0' 'y' >"$work/huge.txt"
    publish --home "$home" "$work/huge.txt"
    expect_failure "tmpfs: the scratch file fills the disk" "No space left on device" "could not be imported"
    [ "$(snapshot "$home")" = "$before" ] || fail "tmpfs: scratch file: the program folder changed"
    umount "$disk"
    [ "$failures" -eq 0 ] || exit 1
    ok "a full file system (tmpfs): message with the cause, previous publication intact"
    exit 0
fi

work=$(mktemp -d)
chmod 755 "$work"
trap 'umount "$work/disk" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=fault_lib.sh
. "$here/fault_lib.sh"

# --- File-size limit -------------------------------------------------------------------------

home=$(new_home ulimit)
printf 'Full Story\r\nThe short first version.\r\n' >"$work/small.txt"
publish --home "$home" "$work/small.txt"
if expect_success "first publication"; then
    before=$(snapshot "$home")

    # 50 kB of short lines: the scratch file fits under 75 kB, the page (every line break
    # written as <br />) does not.
    awk 'BEGIN { printf "Full Story\r\n"; for (i = 0; i < 12500; i++) printf "ab\r\n" }' >"$work/lines.txt"
    status=0
    (ulimit -f 75 && exec "$publisher" --home "$home" --keep-markers "$work/lines.txt") \
        >"$work/out.txt" 2>"$work/err.txt" || status=$?
    out=$work/out.txt err=$work/err.txt
    expect_failure "file-size limit while the pages are written" "File too large" "Nothing was published."
    [ "$(snapshot "$home")" = "$before" ] || fail "file-size limit: the program folder changed"
    ok "a file-size limit while publishing: message with the cause, previous publication intact"

    status=0
    (ulimit -f 20 && exec "$publisher" --home "$home" "$work/lines.txt") \
        >"$work/out.txt" 2>"$work/err.txt" || status=$?
    expect_failure "file-size limit while importing" "File too large" "could not be imported"
    [ "$(snapshot "$home")" = "$before" ] || fail "file-size limit while importing: the program folder changed"
    ok "a file-size limit while importing: message with the cause, nothing changed"
fi

# --- A real full file system -----------------------------------------------------------------

tmpfs_status=77
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    unshare -m --propagation private bash "$0" --tmpfs "$work"
    tmpfs_status=$?
elif unshare -rm true 2>/dev/null; then
    unshare -rm --propagation private bash "$0" --tmpfs "$work"
    tmpfs_status=$?
fi
case $tmpfs_status in
    0) ;;
    77) echo "skip: no tmpfs can be mounted here; the file-size limit stood in for a full disk" ;;
    *) fail "the full file system checks failed" ;;
esac

if [ "$failures" -gt 0 ]; then
    echo "$failures disk-full check(s) failed" >&2
    exit 1
fi
echo "all disk-full checks passed"
