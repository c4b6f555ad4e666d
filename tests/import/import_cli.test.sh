#!/usr/bin/env bash
# kovrapage-publish publishes every kind of source document with the real converters, and a
# failed import publishes nothing.
set -u

PROGRAM_DIR=${KOVRA_PROGRAM_DIR:?KOVRA_PROGRAM_DIR must name the built program folder}
SOURCE_DIR=${KOVRA_SOURCE_DIR:?KOVRA_SOURCE_DIR must name the source tree}
CLI="$PROGRAM_DIR/kovrapage-publish"
FIXTURES="$SOURCE_DIR/tests/fixtures/import"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A temporary copy of the program folder, without what earlier runs left in it.
new_home() {
    local home="$WORK/home $1" # a blank in the path on purpose
    mkdir -p "$home"
    cp -r "$PROGRAM_DIR/." "$home/"
    rm -rf "$home/UPLOAD" "$home/temp.txt" "$home/KovraPage.ini"
    echo "$home"
}

for fixture in report.txt report_crlf.txt report_cp1252.txt report_cp1252_crlf.txt \
    report.rtf report.pdf report.doc report.docx report.odt; do
    home=$(new_home "${fixture//./_}")
    out=$("$CLI" --home "$home" "$FIXTURES/$fixture" 2>"$WORK/stderr")
    rc=$?
    if [ "$rc" -ne 0 ]; then
        fail "$fixture: exit $rc: $(cat "$WORK/stderr")"
        continue
    fi
    # Which reader read a word-processor document is part of the progress on stderr.
    case $fixture in
    *.docx | *.odt) reader="Read by the built-in reader" ;;
    *.doc) reader="Read by LibreOffice" ;;
    *) reader="" ;;
    esac
    if [ -n "$reader" ] && ! grep -qF "$reader" "$WORK/stderr"; then
        fail "$fixture: \"$reader\" is not in the progress: $(cat "$WORK/stderr")"
    fi
    entry=$(tail -n 1 <<<"$out")
    if [ ! -f "$entry" ]; then
        fail "$fixture: the printed entry page \"$entry\" does not exist"
        continue
    fi
    folder=$(dirname "$entry")
    [ "$(basename "$folder")" = "Annual_Report_2009" ] ||
        fail "$fixture: published into \"$folder\", not below the project name Annual_Report_2009"
    grep -rqF "café" "$folder" --include='*.html' ||
        fail "$fixture: the text with its accents is not in the pages"
    grep -rqF "€12,500" "$folder" --include='*.html' ||
        fail "$fixture: the euro sign did not arrive"
    # The content pages, which carry the text, must stay well-formed: form feeds of a PDF included.
    if command -v xmllint >/dev/null; then
        stem=$(basename "$entry" .html)
        for page in "$folder/${stem}"_[0-9]*.html; do
            xmllint --noout --nonet "$page" 2>"$WORK/xmllint" ||
                fail "$fixture: $(basename "$page") is not well-formed: $(head -n 3 "$WORK/xmllint")"
        done
    fi
done

# A failed import is a failure: a message on stderr, exit 1, nothing published.
for fixture in corrupt.pdf broken.docx not_a_document.docx; do
    home=$(new_home "${fixture//./_}")
    out=$("$CLI" --home "$home" "$FIXTURES/$fixture" 2>"$WORK/stderr")
    rc=$?
    [ "$rc" -eq 1 ] || fail "$fixture: exit $rc, expected 1"
    [ -s "$WORK/stderr" ] || fail "$fixture: no message on stderr"
    [ -z "$(find "$home" -name '*.html' -print -quit)" ] || fail "$fixture: pages were written"
    # A .docx that is no Word document, or a damaged one, is said to be so, and only that.
    case $fixture in
    *.docx)
        grep -qF "could not be read" "$WORK/stderr" ||
            fail "$fixture: the cause is not said: $(cat "$WORK/stderr")"
        ! grep -qF "LibreOffice is needed" "$WORK/stderr" ||
            fail "$fixture: LibreOffice is blamed: $(cat "$WORK/stderr")"
        ;;
    esac
done

# The text of a document that is not a .txt file is plain text: "&", "<" and ">" are written as
# character references, so the pages show it as written and stay well-formed. A .txt file is
# HTML source, as the user wrote it.
home=$(new_home plain)
printf '{\\rtf1\\ansi Tom & Jerry <angle>\\par If a < b && b > c\\par}' >"$WORK/plain.rtf"
printf 'Tom & Jerry <angle>\r\nIf a < b && b > c' >"$WORK/markup.txt"
escaped=$(printf 'Tom &amp; Jerry &lt;angle&gt;\r\nIf a &lt; b &amp;&amp; b &gt; c')
documents="$WORK/plain.rtf"
if command -v soffice >/dev/null; then
    for ending in docx odt pdf; do
        soffice --headless -env:UserInstallation=file://"$WORK/profile" --convert-to "$ending" \
            --outdir "$WORK" "$WORK/plain.rtf" >/dev/null 2>&1 && documents+=" $WORK/plain.$ending"
    done
fi
for document in $documents; do
    name=$(basename "$document")
    printed=$("$CLI" --home "$home" --print-text "$document" 2>"$WORK/stderr")
    grep -qF "Tom &amp; Jerry &lt;angle&gt;" <<<"$printed" ||
        fail "$name: --print-text does not give the text as the editor holds it: $printed"
    grep -qF "If a &lt; b &amp;&amp; b &gt; c" <<<"$printed" ||
        fail "$name: the second line is not escaped: $printed"
    entry=$("$CLI" --home "$home" "$document" 2>"$WORK/stderr" | tail -n 1)
    page="${entry%.html}_0.html"
    grep -qF "&lt;angle&gt;" "$page" 2>/dev/null || fail "$name: <angle> is not shown on the page"
    if command -v xmllint >/dev/null; then
        xmllint --noout --nonet "$page" 2>/dev/null || fail "$name: $page is not well-formed"
    fi
done
printed=$("$CLI" --home "$home" --print-text "$WORK/markup.txt" 2>"$WORK/stderr")
[ "$printed" = "$(cat "$WORK/markup.txt")" ] || fail "markup.txt: a .txt file is not kept as written"
[ "$printed" != "$escaped" ] || fail "markup.txt: escaped"

# A missing converter is named.
home=$(new_home missing)
KOVRA_PDFTOTEXT=/nonexistent/pdftotext "$CLI" --home "$home" "$FIXTURES/report.pdf" \
    >/dev/null 2>"$WORK/stderr"
rc=$?
[ "$rc" -eq 1 ] || fail "missing pdftotext: exit $rc, expected 1"
grep -q pdftotext "$WORK/stderr" || fail "missing pdftotext: not named in \"$(cat "$WORK/stderr")\""

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all import checks passed"
