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
done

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
