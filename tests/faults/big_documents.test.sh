#!/usr/bin/env bash
# Big documents through kovrapage-publish: 50 MB of ordinary lines and one line of 10 MB are laid
# out and published without crashing, and the program's peak memory (maximum resident set, from
# GNU time) stays within ten times the document's size. Under the sanitizers the memory bound is
# not checked: their shadow memory and quarantine are no measure of the program's own use.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=fault_lib.sh
. "$here/fault_lib.sh"

gnu_time=/usr/bin/time
if ! "$gnu_time" -f %M true >/dev/null 2>&1; then
    echo "GNU time is not installed at $gnu_time (Debian package time)." >&2
    exit 1
fi
sanitized=0
if [ -n "${KOVRA_BUILD_DIR:-}" ] && grep -q '^KOVRA_SANITIZE:BOOL=ON' "$KOVRA_BUILD_DIR/CMakeCache.txt" 2>/dev/null; then
    sanitized=1
fi

check_big() { # what document expected-pages [publisher options...]
    local what=$1 document=$2 pages=$3
    shift 3
    local home size peak
    home=$(new_home "$what")
    size=$(stat -c %s "$document")
    status=0
    "$gnu_time" -f %M -o "$work/peak" "$publisher" --home "$home" "$@" "$document" \
        >"$work/out.txt" 2>"$work/err.txt" || status=$?
    out=$work/out.txt err=$work/err.txt
    expect_success "$what" || return
    peak=$(($(tail -n1 "$work/peak") * 1024))
    local folder found
    folder=$(dirname "$(tail -n1 "$out")")
    found=$(find "$folder" -name '*_[0-9]*.html' | wc -l)
    [ "$found" -eq "$pages" ] || fail "$what: $found page files, expected $pages"
    if [ "$sanitized" -eq 0 ] && [ "$peak" -gt $((size * 10)) ]; then
        fail "$what: peak memory $((peak / 1048576)) MB for a document of $((size / 1048576)) MB (more than ten times)"
    fi
    ok "$what: $((size / 1048576)) MB published, peak memory $((peak / 1048576)) MB"
}

# 50 MB of lines: the layout makes some 32,000 pages, of which the first 1000 are published.
yes $'A line of the fifty megabyte document, with <b>some markup</b> and an &amp; in it.\r' |
    head -c 50000000 >"$work/fifty.txt"
check_big "fifty-megabytes" "$work/fifty.txt" 1000
check_big "fifty-megabytes-blockquote" "$work/fifty.txt" 1000 --style blockquote

# One line of 10 MB: no line end, so one page; the title is taken from its beginning.
head -c 10000000 /dev/zero | tr '\0' 'x' >"$work/oneline.txt"
check_big "one-line-of-ten-megabytes" "$work/oneline.txt" 1
page=$(find "$work/one-line-of-ten-megabytes/UPLOAD" -name '*_0.html')
[ -n "$page" ] && [ "$(stat -c %s "$page")" -gt 10000000 ] || fail "the 10 MB line is not in its page"

if [ "$failures" -gt 0 ]; then
    echo "$failures big-document check(s) failed" >&2
    exit 1
fi
echo "all big-document checks passed"
