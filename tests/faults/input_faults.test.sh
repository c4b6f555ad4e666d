#!/usr/bin/env bash
# kovrapage-publish against input that is damaged, huge or foreign rather than missing: settings,
# options and language files far larger than such a file can be (refused by their size, never
# read whole), a language file that lacks the entries the publication needs, text with a damaged
# byte, and documents whose first line or file name has no Latin letters.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=fault_lib.sh
. "$here/fault_lib.sh"

doc=$work/story.txt
printf 'Fault Story\r\nThe first line of the story.\r\n' >"$doc"

# A file of a gigabyte that takes no room where the file system allows holes.
huge() { truncate -s 1G "$1"; }

# The entry lines of a language file kept up to entry $2, the other lines as they are.
keep_entries() { # file last-entry
    awk -v last="$2" '/^[ ]*"/ { if (++n > last) next } { print }' "$1" >"$1.new" && mv "$1.new" "$1"
}

# --- Huge and damaged small files ------------------------------------------------------------

home=$(new_home settings-huge)
printf '2\r\n0\r\n0\r\n14500\r\n9000\r\nfr\r\n' >"$home/KovraPage.ini"
huge "$home/KovraPage.ini"
publish --home "$home" "$doc"
expect_success "a gigabyte settings file" &&
    ok "a gigabyte settings file: ignored, published with the defaults"

home=$(new_home settings-954x1)
printf '2\r\n0\r\n0\r\n14310\r\n15\r\nfr\r\n' >"$home/KovraPage.ini"
cp "$home/KovraPage.ini" "$work/954x1.ini"
publish --home "$home" "$doc"
if expect_success "a 954 x 1 window in the settings file"; then
    cmp -s "$work/954x1.ini" "$home/KovraPage.ini" || fail "954 x 1: the settings file was changed"
    # The damaged file counts as missing: English, not the French it names.
    grep -q "'(Page '+j+' of '+m+')'" "$(dirname "$(tail -n1 "$out")")/fault_storyTop.html" ||
        fail "954 x 1: the publication is not in English"
    ok "a settings file with a 954 x 1 window: taken as missing"
fi

home=$(new_home options-huge)
dir=$work/options-huge-project
mkdir -p "$dir"
cp "$doc" "$dir/Story.prj"
printf 'Story\r\n' >"$dir/Story.opt"
huge "$dir/Story.opt"
publish --home "$home" "$dir/Story.prj"
if expect_success "a gigabyte options file"; then
    grep -qF "larger than 1 MB" "$err" || fail "gigabyte options file: no notice: $(cat "$err")"
    ok "a gigabyte options file: refused by its size with a notice, published with the defaults"
fi

home=$(new_home lang-huge)
huge "$home/languages/Lang_en.txt"
before=$(snapshot "$home")
publish --home "$home" --lang en "$doc"
expect_failure "a gigabyte language file" "Lang_en.txt" "larger than 1 MB"
[ "$(snapshot "$home")" = "$before" ] || fail "gigabyte language file: the program folder changed"
ok "a gigabyte language file: refused by its size, exit 1, nothing written"

# --- Language files lacking what the publication needs ----------------------------------------

check_incomplete_language() { # what last-entry-kept named-entries...
    local what=$1 last=$2 home before
    shift 2
    home=$(new_home "lang-$last-$RANDOM")
    keep_entries "$home/languages/Lang_fr.txt" "$last"
    before=$(snapshot "$home")
    publish --home "$home" --lang fr "$doc"
    expect_failure "$what" "Lang_fr.txt]  file lacks entries the programs need" "$@"
    [ "$(snapshot "$home")" = "$before" ] || fail "$what: the program folder changed"
    ok "$what: exit 1, the entries named, nothing written"
}
check_incomplete_language "a language file without the counter words" 123 "124 (" "125 ("
check_incomplete_language "a language file without the navigation captions" 115 \
    "116 (" "117 (" "118 (" "119 (" "124 (" "125 ("

home=$(new_home lang-blank)
sed -i 's/^"Suivante"/""/' "$home/languages/Lang_fr.txt"
grep -q '^""' "$home/languages/Lang_fr.txt" || fail "blank caption: the French file changed its wording"
publish --home "$home" --lang fr "$doc"
expect_failure "a blank navigation caption" "117 (next-page control of the top frame)"
ok "a language file with a blank navigation caption: exit 1, the entry named"

# --- Decoding --------------------------------------------------------------------------------

home=$(new_home utf8-damaged)
printf 'Caf\xc3\xa9 Story\r\nCr\xc3\xa8me br\xc3\xbbl\xc3\xa9e \xff na\xc3\xafve\r\n' >"$work/damaged.txt"
publish --home "$home" --keep-markers "$work/damaged.txt"
if expect_success "UTF-8 text with a damaged byte"; then
    page=$(dirname "$(tail -n1 "$out")")/caf_story_0.html
    grep -qF "Crème brûlée � naïve" "$page" ||
        fail "damaged UTF-8: the page does not hold the text as UTF-8: $(grep -a br "$page")"
    ok "UTF-8 text with one damaged byte: read as UTF-8, the byte replaced"
fi

home=$(new_home cp1252)
printf 'Caf\xe9 Story\r\nCr\xe8me br\xfbl\xe9e \x80 5\r\n' >"$work/latin.txt"
publish --home "$home" --keep-markers "$work/latin.txt"
if expect_success "Windows-1252 text"; then
    grep -qF "Crème brûlée € 5" "$(dirname "$(tail -n1 "$out")")/caf_story_0.html" ||
        fail "Windows-1252 text was not read as such"
    ok "Windows-1252 text: read as Windows-1252"
fi

# --- Documents without Latin letters ---------------------------------------------------------

check_foreign_document() { # what file-name first-line stem
    local what=$1 name=$2 line=$3 stem=$4 home
    home=$(new_home "foreign-$RANDOM")
    printf '%s\r\nText.\r\n' "$line" >"$work/$name"
    publish --home "$home" "$work/$name"
    if expect_success "$what"; then
        [ "$(basename "$(tail -n1 "$out")")" = "$stem.html" ] ||
            fail "$what: entry page $(tail -n1 "$out"), expected $stem.html"
        ok "$what: published as $stem.html"
    fi
}
check_foreign_document "a Chinese document" "annual_report.txt" "年度报告" "annual_report"
check_foreign_document "a Russian document with a Russian name" "Отчёт.txt" "Годовой отчёт" "document"
check_foreign_document "a Greek document with a number in its name" "Έκθεση 2024.txt" "Ετήσια έκθεση" "2024"

home=$(new_home foreign-title)
publish --home "$home" --title "Годовой отчёт" "$doc"
if expect_success "a Russian title"; then
    entry=$(tail -n1 "$out")
    [ "$(basename "$entry")" = "fault_story.html" ] || fail "Russian title: entry page $entry"
    grep -qF "<title>Годовой отчёт</title>" "$entry" || fail "Russian title: not the page's title"
    ok "a Russian title: files named after the project, the title as written"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures fault check(s) failed" >&2
    exit 1
fi
echo "all input fault checks passed"
