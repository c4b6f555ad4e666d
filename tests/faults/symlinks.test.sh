#!/usr/bin/env bash
# Writes never follow a symbolic link to another place. A link planted where kovrapage-publish
# writes (a page's name in the program folder or in the publication, the scratch file, the work
# folder, the lock file, a media file's name) points at a file outside: after a run the file
# outside is exactly as it was, and nothing new appeared beside it. A link in place of the
# publication folder itself is refused.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=fault_lib.sh
. "$here/fault_lib.sh"

printf 'Link Story\r\nThe first line.\r\n<newpage>\r\nThe second page.\r\n' >"$work/story.txt"
printf 'PNG' >"$work/pic.png"
pdf=${KOVRA_SOURCE_DIR:-$here/../..}/tests/fixtures/import/report.pdf

# Each row: what, where the link goes (below the program folder), document, options...
# A row's document or option "PDF" stands for the PDF fixture.
cases=(
    "a page's name in the program folder|link_story_0.html|story|--keep-markers"
    "the entry page's name in the program folder|link_story.html|story|"
    "a page's name in the publication|UPLOAD/Link_Story/link_story_1.html|story|--keep-markers"
    "the top frame's name in the publication|UPLOAD/Link_Story/link_storyTop.html|story|"
    "a media file's name in the publication|UPLOAD/Link_Story/pic.png|story|--back-image=$work/pic.png"
    "the scratch file, text document|temp.txt|story|"
    "the scratch file, PDF document|temp.txt|pdf|"
    "a background picture's name in the program folder (dangling)|pic.png|story|--back-image=$work/pic.png"
    "the lock file|.kovrapage.lock|story|"
)

for row in "${cases[@]}"; do
    IFS='|' read -r what link document options <<<"$row"
    home=$(new_home "case-$RANDOM")
    mkdir -p "$home/UPLOAD/Link_Story"
    outside=$work/outside-$RANDOM
    mkdir -p "$outside"
    printf 'precious' >"$outside/victim"
    before=$(snapshot "$outside")
    target=$outside/victim
    [[ $what == *dangling* ]] && target=$outside/not-yet-there
    ln -s "$target" "$home/$link"
    input=$work/story.txt
    if [ "$document" = pdf ]; then
        if [ ! -f "$pdf" ] || ! command -v pdftotext >/dev/null; then
            echo "skip: $what: no pdftotext or PDF fixture"
            continue
        fi
        input=$pdf
    fi
    # shellcheck disable=SC2086
    publish --home "$home" $options "$input"
    expect_success "$what"
    [ "$(snapshot "$outside")" = "$before" ] || fail "$what: the file outside was written to or beside"
    ok "$what: the link was not followed"
done

# A link in place of the publication folder: refused, the folder it points to untouched.
home=$(new_home folder-link)
outside=$work/outside-folder
mkdir -p "$outside" "$home/UPLOAD"
printf 'theirs' >"$outside/index.html"
before=$(snapshot "$outside")
ln -s "$outside" "$home/UPLOAD/Link_Story"
publish --home "$home" "$work/story.txt"
expect_failure "a link in place of the publication folder" "is a symbolic link" "Nothing was published."
[ "$(snapshot "$outside")" = "$before" ] || fail "the folder the link points to was changed"
ok "a link in place of the publication folder is refused and its target left alone"

if [ "$failures" -gt 0 ]; then
    echo "$failures link check(s) failed" >&2
    exit 1
fi
echo "all link checks passed"
