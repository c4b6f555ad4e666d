#!/usr/bin/env bash
# Black-box checks of kovrapage-publish: exit codes, where the files go, options in the output.
set -u

PROGRAM_DIR=${KOVRA_PROGRAM_DIR:?KOVRA_PROGRAM_DIR must name the built program folder}
CLI="$PROGRAM_DIR/kovrapage-publish"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
check() { # description, command...
    local what=$1
    shift
    "$@" || fail "$what"
}

# A fresh program folder with the built languages and templates, and nothing else.
new_home() {
    local home="$WORK/home$1"
    mkdir -p "$home"
    cp -r "$PROGRAM_DIR/languages" "$PROGRAM_DIR/KovraTop.bin" "$PROGRAM_DIR/KovraBot.bin" "$home/"
    cp "$PROGRAM_DIR/Sample.txt" "$home/"
    echo "$home"
}

run() { # home, args... -> sets rc, out, err
    local home=$1
    shift
    out=$(KOVRAPAGE_HOME="$home" "$CLI" "$@" 2>"$WORK/stderr")
    rc=$?
    err=$(cat "$WORK/stderr")
}

# Nothing generated may be left in the program folder after a run.
no_leftovers() {
    local home=$1
    [ -z "$(find "$home" -maxdepth 1 -name '*.html' -print -quit)" ] && [ ! -e "$home/temp.txt" ]
}

# --- usage -------------------------------------------------------------------------------------
home=$(new_home usage)
run "$home"
check "no INPUT gives exit 2 (got $rc)" [ "$rc" -eq 2 ]
check "usage is printed" grep -q "kovrapage-publish \[options\] INPUT" <<<"$err"
run "$home" --frobnicate "$home/Sample.txt"
check "unknown option gives exit 2 (got $rc)" [ "$rc" -eq 2 ]
run "$home" --style wavy "$home/Sample.txt"
check "unknown style gives exit 2 (got $rc)" [ "$rc" -eq 2 ]
run "$home" --lines
check "option without value gives exit 2 (got $rc)" [ "$rc" -eq 2 ]
run "$home" --help
check "--help gives exit 0 (got $rc)" [ "$rc" -eq 0 ]
check "--help prints usage" grep -q -- "--keep-markers" <<<"$out"

# --- the sample document -----------------------------------------------------------------------
home=$(new_home sample)
run "$home" "$home/Sample.txt"
check "sample publishes (rc $rc): $err" [ "$rc" -eq 0 ]
entry=$(tail -n 1 <<<"$out")
folder="$home/UPLOAD/A_Short_Guide_To_Kovrapage"
check "entry page is the last line ($entry)" [ "$entry" = "$folder/a_short_guide_to_kovrapage.html" ]
check "entry page exists" [ -f "$entry" ]
for f in a_short_guide_to_kovrapageTop.html a_short_guide_to_kovrapageBottom.html \
    a_short_guide_to_kovrapage_0.html a_short_guide_to_kovrapage_1.html; do
    check "$f in the upload folder" [ -f "$folder/$f" ]
done
check "nothing left in the program folder" no_leftovers "$home"
check "progress goes to stderr" grep -q "Total Files" <<<"$err"
pages=$(find "$folder" -name 'a_short_guide_to_kovrapage_*.html' | wc -l)
check "the sample has several pages ($pages)" [ "$pages" -ge 3 ]
check "top frame knows the last page" grep -q "var max=$((pages - 1));" "$folder/a_short_guide_to_kovrapageTop.html"

# --- options honoured --------------------------------------------------------------------------
home=$(new_home options)
printf 'GIF89a' >"$WORK/paper.gif"
run "$home" --title "My Book" --lines 10 --font 15 --width 70 --align center \
    --text-color '#112233' --back-color '#ffeedd' --bottom-text "by me" \
    --bottom-mail me@example.org --style blockquote --back-image "$WORK/paper.gif" \
    "$home/Sample.txt"
check "publishing with options (rc $rc): $err" [ "$rc" -eq 0 ]
folder="$home/UPLOAD/A_Short_Guide_To_Kovrapage"
check "the title names the pages" [ "$(tail -n 1 <<<"$out")" = "$folder/my_book.html" ]
page="$folder/my_book_1.html"
check "font size" grep -q "font-size: 15px;" "$page"
check "alignment" grep -q "text-align:center;" "$page"
check "text colour" grep -q "color: #112233;" "$page"
check "page width gets its percent sign" grep -q "<table width='70%'" "$page"
check "blockquote style" grep -q "<blockquote>" "$page"
check "background picture" grep -q "background='paper.gif'" "$page"
check "background picture copied into the program folder" [ -f "$home/paper.gif" ]
check "background picture published" [ -f "$folder/paper.gif" ]
check "bottom text with its mail address" grep -q "mailto:me@example.org'><span class='style1'>by me<" "$folder/my_bookBottom.html"
check "entry page title" grep -q "<title>My Book</title>" "$folder/my_book.html"
n10=$(find "$folder" -name 'my_book_*.html' | wc -l)
check "ten lines per page make more pages than forty ($n10)" [ "$n10" -gt 5 ]

# --- a saved project ---------------------------------------------------------------------------
home=$(new_home project)
mkdir -p "$WORK/Work"
printf 'Garden Notes\r\n\r\nThe roses are out.\r\nThe beans are late.\r\n' >"$WORK/Work/Story.prj"
{
    printf 'Ignored Title\r\n 10 \r\n 20 \r\n 30 \r\n 200 \r\n 100 \r\n 0 \r\n\r\nRight\r\n'
    printf '40\r\n19\r\n60%%\r\nfrom the garden\r\n\r\n\r\nhttps://garden.example.org/\r\n'
} >"$WORK/Work/Story.opt"
run "$home" "$WORK/Work/Story.prj"
check "a project publishes (rc $rc): $err" [ "$rc" -eq 0 ]
folder="$home/UPLOAD/Garden_Notes"
check "entry page of the project ($(tail -n 1 <<<"$out"))" [ "$(tail -n 1 <<<"$out")" = "$folder/garden_notes.html" ]
check "project font size" grep -q "font-size: 19px;" "$folder/garden_notes_0.html"
check "project alignment" grep -q "text-align:right;" "$folder/garden_notes_0.html"
check "project colours" grep -q "bgcolor='#C86400'" "$folder/garden_notes_0.html"
check "project text colour" grep -q "color: #0A141E;" "$folder/garden_notes_0.html"
check "project width" grep -q "<table width='60%'" "$folder/garden_notes_0.html"
check "project bottom link" grep -q "https://garden.example.org/' target='_blank'><span class='style1'>from the garden<" "$folder/garden_notesBottom.html"
check "nothing left after the project" no_leftovers "$home"
check "the project files are untouched" grep -q "Ignored Title" "$WORK/Work/Story.opt"

# --- page markers kept or laid out -------------------------------------------------------------
home=$(new_home markers)
printf 'Three Parts\r\none\r\n<newpage>\r\ntwo\r\n<newpage>\r\nthree\r\n' >"$WORK/parts.txt"
run "$home" --keep-markers "$WORK/parts.txt"
check "--keep-markers publishes (rc $rc): $err" [ "$rc" -eq 0 ]
n=$(find "$home/UPLOAD/Three_Parts" -name 'three_parts_*.html' | wc -l)
check "--keep-markers keeps the text's three pages ($n)" [ "$n" -eq 3 ]
home=$(new_home relayout)
run "$home" "$WORK/parts.txt"
n=$(find "$home/UPLOAD/Three_Parts" -name 'three_parts_*.html' | wc -l)
check "without --keep-markers the short text is laid out as one page ($n)" [ "$n" -eq 1 ]

# --- version and --print-text ------------------------------------------------------------------
home=$(new_home text)
run "$home" --version
check "--version gives exit 0 (got $rc)" [ "$rc" -eq 0 ]
check "--version names the program and its version ($out)" grep -Eq '^kovrapage-publish [0-9]+\.[0-9]+' <<<"$out"
printf 'Two Parts\r\none \xc3\xa9\r\n<newpage>\r\ntwo\r\n' >"$WORK/print.txt"
KOVRAPAGE_HOME="$home" "$CLI" --print-text "$WORK/print.txt" >"$WORK/printed" 2>"$WORK/stderr"
rc=$?
check "--print-text gives exit 0 (got $rc): $(cat "$WORK/stderr")" [ "$rc" -eq 0 ]
check "--print-text writes the text as the editor holds it" cmp -s "$WORK/print.txt" "$WORK/printed"
check "--print-text publishes nothing" [ ! -e "$home/UPLOAD/Two_Parts" ]
check "nothing left after --print-text" no_leftovers "$home"

# --- a file name that is not UTF-8 ------------------------------------------------------------
home=$(new_home bytes)
latin1_name=$(printf 'r\xe9sum\xe9.txt')
printf 'Latin Name\r\ntext\r\n' >"$WORK/$latin1_name"
run "$home" "$WORK/$latin1_name"
check "a Latin-1 file name opens and publishes (got $rc: $err)" [ "$rc" -eq 0 -a -f "$home/UPLOAD/Latin_Name/latin_name.html" ]

# --- the check before publishing: --check, --strict, warnings ---------------------------------
home=$(new_home check)
printf 'Checked Story\r\nSome <b>bold text\r\nand a & b\r\n<img src="missing.png" />\r\n' >"$WORK/broken.txt"
printf 'Clean Story\r\nText <b>bold</b> &amp; <img src="Clean.png" />\r\n' >"$WORK/clean.txt"
: >"$home/Clean.png"
run "$home" --check "$WORK/broken.txt"
check "--check on a broken text gives exit 4 (got $rc)" [ "$rc" -eq 4 ]
check "--check names the unclosed element by line and column ($out)" grep -qx '2:6: .*<b>.*' <<<"$out"
check "--check names the stray ampersand" grep -qx '3:7: .*&.*' <<<"$out"
check "--check names the missing picture" grep -qx '4:1: .*missing.png.*' <<<"$out"
check "--check publishes nothing" [ ! -e "$home/UPLOAD/Checked_Story" ]
run "$home" --strict "$WORK/broken.txt"
check "--strict on a broken text gives exit 4 (got $rc)" [ "$rc" -eq 4 ]
check "--strict lists the problems on stdout" grep -q '^2:6: ' <<<"$out"
check "--strict publishes nothing when problems are found" [ ! -e "$home/UPLOAD/Checked_Story" ]
run "$home" --check "$WORK/clean.txt"
check "--check on a clean text gives exit 0 and prints nothing (got $rc: $out)" [ "$rc" -eq 0 -a -z "$out" ]
run "$home" --strict "$WORK/clean.txt"
check "--strict publishes a clean text (got $rc)" [ "$rc" -eq 0 -a -f "$home/UPLOAD/Clean_Story/clean_story.html" ]
run "$home" "$WORK/broken.txt"
check "without --check or --strict a broken text is published (got $rc)" [ "$rc" -eq 0 ]
check "... and its problems are warnings on stderr" grep -q 'warning: 2:6: ' <<<"$err"
check "nothing left after the checks" no_leftovers "$home"

# --- media a publication needs but cannot find are named; a browser that cannot start is said --
home=$(new_home media)
printf 'Media Story\r\nSee <img src="gone.png" /> here.\r\n' >"$home/Media.prj"
printf 'Media Story\r\n 0 \r\n 0 \r\n 0 \r\n 255 \r\n 255 \r\n 255 \r\npaper.gif\r\nOriginal\r\n40\r\n12\r\n80%%\r\nby me\r\ntune.mid\r\n\r\n\r\n' \
    >"$home/Media.opt"
mkdir -p "$WORK/nothing"
# No xdg-open to be found: the desktop cannot open the entry page.
out=$(PATH="$WORK/nothing" KOVRAPAGE_HOME="$home" "$CLI" --open "$home/Media.prj" 2>"$WORK/stderr")
rc=$?
err=$(cat "$WORK/stderr")
check "a publication with missing media is published (got $rc: $err)" [ "$rc" -eq 0 ]
entry=$(tail -n 1 <<<"$out")
check "... its entry page is printed ($entry)" [ -f "$entry" ]
for name in paper.gif tune.mid gone.png; do
    check "... the missing $name is named on stderr: $err" grep -q "warning: .*$name" <<<"$err"
done
check "... the browser that did not open is said, with the page to open by hand: $err" \
    grep -qF "no browser could be opened" <<<"$err"
check "... naming the entry page" grep -qF "$entry" <<<"$err"
check "... and the status says where it was published" \
    grep -qF "Pages published in \"$(dirname "$entry")/\"" <<<"$err"

# An xdg-open that finds no program gives up with a failure status: said like a missing one. One
# that succeeds, or still runs when the program has finished, opened the page: nothing is said,
# and it is left running.
mkdir -p "$WORK/opener"
for case in "3:said" "0:quiet" "sleep:quiet"; do
    how=${case%%:*}
    expect=${case##*:}
    rm -f "$WORK/opener/asked"
    if [ "$how" = sleep ]; then
        printf '#!/bin/sh\nprintf "%%s" "$1" >"%s/opener/asked"\nsleep 3\n' "$WORK" >"$WORK/opener/xdg-open"
    else
        printf '#!/bin/sh\nprintf "%%s" "$1" >"%s/opener/asked"\nexit %s\n' "$WORK" "$how" >"$WORK/opener/xdg-open"
    fi
    chmod +x "$WORK/opener/xdg-open"
    out=$(PATH="$WORK/opener:$PATH" KOVRAPAGE_HOME="$home" "$CLI" --open "$home/Media.prj" 2>"$WORK/stderr")
    rc=$?
    err=$(cat "$WORK/stderr")
    check "xdg-open $how: published (got $rc: $err)" [ "$rc" -eq 0 ]
    check "... xdg-open was given the entry page as a file URL" \
        grep -q "^file://.*$(basename "$(tail -n 1 <<<"$out")")\$" "$WORK/opener/asked"
    if [ "$expect" = said ]; then
        check "... the browser that did not open is said: $err" grep -qF "no browser could be opened" <<<"$err"
    else
        check "... nothing is said of the browser: $err" \
            bash -c '! grep -qF "no browser could be opened" <<<"$1"' _ "$err"
    fi
done

# --- values that are not markup cannot carry markup into the pages -----------------------------
home=$(new_home hostile)
while IFS='|' read -r flag value; do
    run "$home" "--$flag" "$value" "$home/Sample.txt"
    check "--$flag '$value' gives exit 1 (got $rc)" [ "$rc" -eq 1 ]
    check "--$flag '$value' is named with its flag: $err" grep -qF -- "--$flag: \"$value\"" <<<"$err"
done <<'VALUES'
font|12px;}</style><script>alert(1)</script>
width|80%' onmouseover='alert(1)
lines|40<script>
bottom-mail|x@y.z' onmouseover='alert(4)
bottom-link|javascript:alert(1)
back-color|#fff;}</style>
VALUES
check "refused values publish nothing" [ ! -e "$home/UPLOAD/A_Short_Guide_To_Kovrapage" ]
run "$home" --align 'left;}</style>' "$home/Sample.txt"
check "an unknown alignment is bad usage (got $rc)" [ "$rc" -eq 2 ]

# A shared project's options file passes the same checks as the flags.
mkdir -p "$WORK/Shared"
printf 'Shared Notes\r\nSome text.\r\n' >"$WORK/Shared/Notes.prj"
{
    printf 'T\r\n 0 \r\n 0 \r\n 0 \r\n 255 \r\n 255 \r\n 255 \r\n\r\nOriginal\r\n40\r\n'
    printf '12;}</style><script>alert(1)</script>\r\n80%%\r\nby us\r\n\r\n\r\n\r\n'
} >"$WORK/Shared/Notes.opt"
run "$home" "$WORK/Shared/Notes.prj"
check "a hostile options file gives exit 1 (got $rc)" [ "$rc" -eq 1 ]
check "the refused line is named: $err" grep -qF "line 11 of the options file \"$WORK/Shared/Notes.opt\"" <<<"$err"
check "a hostile options file publishes nothing" [ ! -e "$home/UPLOAD/Shared_Notes" ]
check "nothing left after refused values" no_leftovers "$home"

# --- failures ----------------------------------------------------------------------------------
home=$(new_home failures)
run "$home" "$WORK/no-such-file.txt"
check "missing input gives exit 1 (got $rc)" [ "$rc" -eq 1 ]
check "missing input is named" grep -q "no-such-file.txt" <<<"$err"
run "$home" --lines abc "$home/Sample.txt"
check "bad --lines gives exit 1 (got $rc)" [ "$rc" -eq 1 ]
check "bad --lines is explained" grep -q -- "--lines" <<<"$err"
run "$home" --lines 0 "$home/Sample.txt"
check "--lines 0 gives exit 1 (got $rc)" [ "$rc" -eq 1 ]
run "$home" --text-color red "$home/Sample.txt"
check "bad colour gives exit 1 (got $rc)" [ "$rc" -eq 1 ]
run "$home" --lang xx "$home/Sample.txt"
check "missing language file gives exit 1 (got $rc)" [ "$rc" -eq 1 ]
check "missing language file is named" grep -q "Lang_xx.txt" <<<"$err"
run "$home" --title "" "$home/Sample.txt"
check "an empty title gives exit 1 (got $rc)" [ "$rc" -eq 1 ]
rm "$home/KovraTop.bin"
run "$home" "$home/Sample.txt"
check "a missing template gives exit 1 (got $rc)" [ "$rc" -eq 1 ]
check "the missing template is named" grep -q "KovraTop.bin" <<<"$err"
check "no success line after a failure" [ -z "$out" ]
check "nothing left after failures" no_leftovers "$home"
printf 'x' >"$WORK/empty.docx"
run "$home" "$WORK/empty.docx"
check "a failed import gives exit 1 (got $rc)" [ "$rc" -eq 1 ]

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all kovrapage-publish checks passed"
