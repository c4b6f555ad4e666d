#!/usr/bin/env bash
# A publication is replaced whole or not at all, wherever UPLOAD lies. A table of places, each
# published twice (a first version, then a second): UPLOAD in the program folder, a link to a
# folder on another file system, a bind mount of another folder, its own file system (a small
# tmpfs) that fills during the second publication, and a mount point in place of the
# publication folder. Each time: the folder holds the first version whole or the second whole,
# a failure names its cause and leaves the first as it was, the user's own files in the folder
# stay, and nothing is left behind. The mounts are made in a private mount namespace where the
# machine allows it, else those rows are skipped with the reason.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8

make_version() { # file version pages
    awk -v v="$2" -v n="$3" 'BEGIN {
        printf "Whole Story\r\n"
        for (p = 0; p < n; p++) {
            if (p) printf "<newpage>\r\n"
            for (l = 0; l < 20; l++) printf "version %s of page %d, line %d\r\n", v, p, l
        }
    }' >"$1"
}

# The version ($2) holds every page of the folder, and the frames know that many pages ($3).
expect_version() { # what folder version pages
    local what=$1 folder=$2 version=$3 pages=$4 count
    count=$(grep -l -F "version $version of page" "$folder"/whole_story_*.html 2>/dev/null | wc -l)
    [ "$count" -eq "$pages" ] && [ "$(find "$folder" -name 'whole_story_*.html' | wc -l)" -eq "$pages" ] ||
        fail "$what: $count of $pages pages are version $version ($(find "$folder" -name 'whole_story_*.html' | wc -l) pages)"
    grep -q "var max=$((pages - 1));" "$folder/whole_storyTop.html" 2>/dev/null ||
        fail "$what: the frames are not those of version $version"
}

expect_clean() { # what home
    local left
    left=$(find "$2" "$2/UPLOAD/" -mindepth 1 \( -name '.kovra*' -o -name temp.txt \) 2>/dev/null)
    [ -z "$left" ] || fail "$1: left behind: $left"
}

# Publishes version A (3 pages), adds the user's files, publishes version B (bpages pages) and
# checks the outcome: "ok" (B whole), or "fail:<message part>" (A whole, as it was).
check_place() { # what home upload-folder bpages expected
    local what=$1 home=$2 upload=$3 bpages=$4 expected=$5
    local folder=$upload/Whole_Story
    make_version "$work/A.txt" A 3
    make_version "$work/B.txt" B "$bpages"
    publish --home "$home" --keep-markers "$work/A.txt"
    expect_success "$what: version A" || return
    printf 'my notes' >"$folder/notes.txt"
    mkdir -p "$folder/extra" && printf 'x' >"$folder/extra/file"
    local before
    before=$(snapshot "$folder")
    publish --home "$home" --keep-markers "$work/B.txt"
    case $expected in
        ok)
            expect_success "$what: version B"
            expect_version "$what" "$folder" B "$bpages"
            [ "$(cat "$folder/notes.txt" 2>/dev/null)" = "my notes" ] && [ -f "$folder/extra/file" ] ||
                fail "$what: the user's own files are gone"
            ;;
        fail:*)
            expect_failure "$what: version B" "${expected#fail:}" "Nothing was published."
            [ "$(snapshot "$folder")" = "$before" ] || fail "$what: the previous publication changed"
            ;;
    esac
    expect_clean "$what" "$home"
    if [ "$expected" = ok ]; then
        ok "$what: replaced whole, the user's files kept"
    else
        ok "$what: refused (${expected#fail:}), the previous publication as it was"
    fi
}

# --- The rows that need mounts: "$0 --mounts WORK" runs in a private mount namespace ---------

if [ "${1:-}" = "--mounts" ]; then
    work=$2
    # shellcheck source=fault_lib.sh
    . "$here/fault_lib.sh"
    mkdir -p "$work/disk" "$work/bound"
    mount -t tmpfs -o size=2m,mode=755 kovra-upload "$work/disk" 2>/dev/null || exit 77

    home=$(new_home own-fs)
    mkdir -p "$home/UPLOAD" && mount -t tmpfs -o size=1m,mode=755 kovra-upload "$home/UPLOAD" || exit 77
    check_place "UPLOAD on its own file system" "$home" "$home/UPLOAD" 20 ok
    check_place "UPLOAD on its own file system that fills" "$home" "$home/UPLOAD" 400 \
        "fail:No space left on device"

    home=$(new_home bind)
    mkdir -p "$home/UPLOAD" && mount --bind "$work/bound" "$home/UPLOAD" || exit 77
    check_place "a bind-mounted UPLOAD" "$home" "$home/UPLOAD" 20 ok

    home=$(new_home mount-point)
    mkdir -p "$home/UPLOAD/Whole_Story" && mount -t tmpfs -o size=1m kovra-project "$home/UPLOAD/Whole_Story" || exit 77
    make_version "$work/A.txt" A 3
    publish --home "$home" --keep-markers "$work/A.txt"
    expect_failure "a mount point in place of the publication folder" "is a mount point" "Nothing was published."
    expect_clean "a mount point in place of the publication folder" "$home"
    ok "a mount point in place of the publication folder: refused with the reason"
    [ "$failures" -eq 0 ] || exit 1
    exit 0
fi

work=$(mktemp -d)
chmod 755 "$work"
trap 'umount -R "$work" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=fault_lib.sh
. "$here/fault_lib.sh"

home=$(new_home plain)
check_place "UPLOAD in the program folder" "$home" "$home/UPLOAD" 20 ok

# A folder on another file system, reached through a link: /dev/shm where it is one.
if elsewhere=$(mktemp -d /dev/shm/kovra-upload-XXXXXX 2>/dev/null) &&
    [ "$(stat -c %d "$elsewhere")" != "$(stat -c %d "$work")" ]; then
    home=$(new_home linked)
    ln -s "$elsewhere" "$home/UPLOAD"
    check_place "UPLOAD linked to another file system" "$home" "$elsewhere" 20 ok
    rm -rf "$elsewhere"
else
    echo "skip: no second file system at /dev/shm to link UPLOAD to"
fi

mounts_status=77
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    unshare -m --propagation private bash "$0" --mounts "$work"
    mounts_status=$?
elif unshare -rm true 2>/dev/null; then
    unshare -rm --propagation private bash "$0" --mounts "$work"
    mounts_status=$?
fi
case $mounts_status in
    0) ;;
    77) echo "skip: no mount namespace or tmpfs here; the rows with mounts did not run" ;;
    *) fail "the rows with mounts failed" ;;
esac

if [ "$failures" -gt 0 ]; then
    echo "$failures whole-publication check(s) failed" >&2
    exit 1
fi
echo "all whole-publication checks passed"
