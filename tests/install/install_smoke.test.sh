#!/usr/bin/env bash
# KovraPage installed as a desktop installs it: `cmake --install` into a temporary prefix, then
# - the layout: programs and launcher in bin, read-only data, desktop entry, icon in every size,
#   AppStream metadata, MIME type of project files, manual pages;
# - the desktop entry and the metadata pass their validators, the document types it claims are
#   the ones the desktop knows for the file endings, the version is this build's everywhere;
# - an ordinary user with a fresh home (a throwaway user id when run as root) publishes with the
#   installed kovrapage-publish into ~/.local/share/KovraPage/UPLOAD/, and an upgrade keeps the
#   user's edits;
# - the installed launcher, under Xvfb, starts the program that line 1 of the settings names
#   (2 when it names none), with the same arguments, and that program's window appears.
set -euo pipefail
build=${KOVRA_BUILD_DIR:?KOVRA_BUILD_DIR must name the build folder}
work=$(mktemp -d)
chmod 755 "$work" # the ordinary user reads the prefix below it
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"

# --- layout ---------------------------------------------------------------------------------
id=org.example.kovrasystems.KovraPage
expected_files=(
    bin/KovraPage_1 bin/KovraPage_2 bin/KovraPage_3 bin/kovrapage-publish bin/kovrapage
    share/kovrapage/languages/Lang_en.txt share/kovrapage/languages/Lang_it.txt
    share/kovrapage/languages/Lang_fr.txt share/kovrapage/languages/Lang_es.txt
    share/kovrapage/KovraTop.bin share/kovrapage/KovraBot.bin share/kovrapage/Sample.txt
    share/kovrapage/kovrapage.msg
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    share/mime/packages/kovrapage.xml
    share/icons/hicolor/scalable/apps/kovrapage.svg
    share/man/man1/kovrapage.1 share/man/man1/kovrapage-publish.1
)
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
    expected_files+=("share/icons/hicolor/${size}x${size}/apps/kovrapage.png")
done
for f in "${expected_files[@]}"; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for program in KovraPage_1 KovraPage_2 KovraPage_3 kovrapage-publish kovrapage; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
[ "$(find "$prefix/bin" -mindepth 1 | wc -l)" -eq 5 ] || fail "bin holds more: $(ls "$prefix/bin")"
for f in "$prefix"/share/kovrapage/languages/* "$prefix"/share/kovrapage/Kovra*.bin; do
    cmp -s "$f" "$KOVRA_PROGRAM_DIR/${f#"$prefix"/share/kovrapage/}" || fail "$f differs from the build's"
done

# Each PNG has the size its folder names (width and height are bytes 16-23 of a PNG).
for size in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/kovrapage.png
    read -r -a dims < <(od -An -tu1 -j16 -N8 "$png")
    w=$(((dims[2] << 8) | dims[3]))
    h=$(((dims[6] << 8) | dims[7]))
    [ "$w" -eq "$size" ] && [ "$h" -eq "$size" ] || fail "$png is ${w}x$h"
done
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/kovrapage.svg" || fail "the SVG icon is not well-formed"

# --- desktop entry, MIME types, metadata, manual pages -----------------------------------------
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
grep -qx 'Exec=kovrapage %f' "$desktop" || fail "the desktop entry does not run 'kovrapage %f'"
grep -qx 'Icon=kovrapage' "$desktop" || fail "the desktop entry names another icon"
mimetypes=";$(sed -n 's/^MimeType=//p' "$desktop")"

# The project type: its own MIME package, which gives .prj files that type.
mime=$work/mime
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/kovrapage.xml" "$mime/packages/"
update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database rejects kovrapage.xml"
grep -q '^[0-9]*:application/x-kovrapage-project:\*\.prj$' "$mime/globs2" || fail "*.prj gets no type"
# Every document ending the programs open must be claimed by its type as the desktop knows it.
for ending in txt rtf pdf doc docx odt; do
    types=$(awk -F: -v g="*.$ending" '$3 == g { print $2 }' /usr/share/mime/globs2)
    [ -n "$types" ] || fail "the system's MIME database knows no *.$ending"
    for type in $types; do
        # An alias stands for its type (a desktop matches files by their canonical type).
        canonical=$(awk -v t="$type" '$1 == t { print $2 }' /usr/share/mime/aliases)
        type=${canonical:-$type}
        case "$mimetypes" in *";$type;"*) ;; *) fail "the desktop entry lacks $type (*.$ending)" ;; esac
    done
done
case "$mimetypes" in *";application/x-kovrapage-project;"*) ;; *) fail "no project type in MimeType" ;; esac

metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli rejects the metadata: $(cat "$work/appstream.log")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metadata has no screenshot"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch the installed desktop entry"

for page in kovrapage kovrapage-publish; do
    man1=$prefix/share/man/man1/$page.1
    warnings=$(groff -man -ww -z "$man1" 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
    head -n1 "$man1" | grep -q "KovraPage $version" || fail "$page.1 is not for version $version"
done
if "$prefix/bin/kovrapage-publish" --help 2>&1 | grep -q -- --version; then
    "$prefix/bin/kovrapage-publish" --version | grep -qF "$version" || fail "--version does not say $version"
else
    echo "note: this kovrapage-publish has no --version yet; its version is not checked" >&2
fi

# --- an ordinary user with a fresh home --------------------------------------------------------
home=$work/home
mkdir -p "$home"
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    # A user id no account has: nothing of root's or anybody else's can be reached through it.
    uid=47913
    while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null; do uid=$((uid + 1)); done
    chown "$uid:$uid" "$home"
    as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
else
    echo "note: not run as root; the checks run as $(id -un) with a fresh HOME" >&2
fi
# The environment a desktop session gives a program, and the sanitizers' settings of the run.
# Every step execs the next, so a program started in the background keeps the pid in $!.
run_as_user() {
    exec "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 ${DISPLAY:+DISPLAY=$DISPLAY} \
        ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} \
        ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} "$@"
}
find "$prefix" -type f -exec md5sum {} + | sort >"$work/prefix.before"

folder=$home/.local/share/KovraPage
out=$( (run_as_user "$prefix/bin/kovrapage-publish" "$prefix/share/kovrapage/Sample.txt") 2>"$work/publish.log") ||
    fail "kovrapage-publish failed: $(cat "$work/publish.log")"
entry=$(tail -n1 <<<"$out")
[ "$entry" = "$folder/UPLOAD/A_Short_Guide_To_Kovrapage/a_short_guide_to_kovrapage.html" ] ||
    fail "published to '$entry'"
[ -f "$entry" ] || fail "no entry page at $entry"
[ "$(stat -c %u "$entry")" = "$(stat -c %u "$home")" ] || fail "the publication is not the user's"
for f in languages/Lang_en.txt languages/Lang_it.txt languages/Lang_fr.txt languages/Lang_es.txt \
    KovraTop.bin KovraBot.bin Sample.txt kovrapage.msg; do
    cmp -s "$folder/$f" "$prefix/share/kovrapage/$f" || fail "$f was not copied into the user's folder"
done
[ ! -e "$folder/KovraPage.ini" ] || fail "kovrapage-publish wrote the settings file"

# An upgrade: a changed Italian file the user edited stays the user's; English follows.
printf '"Mio testo"\r\n' >>"$folder/languages/Lang_it.txt"
cp "$folder/languages/Lang_it.txt" "$work/edited_it"
printf '"Newer"\r\n' >>"$prefix/share/kovrapage/languages/Lang_en.txt"
printf '"Più nuovo"\r\n' >>"$prefix/share/kovrapage/languages/Lang_it.txt"
(run_as_user "$prefix/bin/kovrapage-publish" "$folder/Sample.txt") >/dev/null 2>"$work/publish.log" ||
    fail "kovrapage-publish failed after the upgrade: $(cat "$work/publish.log")"
cmp -s "$folder/languages/Lang_en.txt" "$prefix/share/kovrapage/languages/Lang_en.txt" ||
    fail "the newer English file did not reach the user's folder"
cmp -s "$folder/languages/Lang_it.txt" "$work/edited_it" || fail "the user's Italian file was overwritten"
sed -i '$d' "$prefix/share/kovrapage/languages/Lang_en.txt"
sed -i '$d' "$prefix/share/kovrapage/languages/Lang_it.txt"
find "$prefix" -type f -exec md5sum {} + | sort >"$work/prefix.after"
diff "$work/prefix.before" "$work/prefix.after" >&2 || fail "running the programs changed the prefix"

# --- the launcher -------------------------------------------------------------------------------
exec 3>"$work/display"
# -noreset: the server resets when its last client leaves, and a program starting at that moment
# finds no display.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$work/display")

document="$work/a document -x.txt"
printf 'Launched\r\n' >"$document"
chmod 644 "$document"
ini=$folder/KovraPage.ini
# line 1 of the settings (or "none" for no file) -> the program that must start
for case in 1:1 2:2 3:3 x:2 none:2; do
    line=${case%%:*}
    want=${case##*:}
    rm -f "$ini"
    [ "$line" = none ] || printf '%s\r\n0\r\n0\r\n14500\r\n9000\r\nen\r\n' "$line" >"$ini"
    [ -z "${uid:-}" ] || chown -R "$uid:$uid" "$folder"

    (run_as_user "$prefix/bin/kovrapage" "$document") >"$work/app.log" 2>&1 &
    app=$!
    window=
    for _ in $(seq 200); do
        window=$(xdotool search --pid "$app" --name '^K o v r a P a g e$' 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        kill -0 "$app" 2>/dev/null || fail "line 1 '$line': the program ended early: $(cat "$work/app.log")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "line 1 '$line': no window appeared"
    # The launcher became the program: same process, the program's file, the same arguments.
    [ "$(readlink "/proc/$app/exe")" = "$prefix/bin/KovraPage_$want" ] ||
        fail "line 1 '$line': $(readlink "/proc/$app/exe") runs, not KovraPage_$want"
    [ "$(tr '\0' '\n' <"/proc/$app/cmdline" | tail -n +2)" = "$document" ] ||
        fail "line 1 '$line': arguments $(tr '\0' ' ' <"/proc/$app/cmdline")"
    [ "$(xprop -id "$window" WM_CLASS)" = "WM_CLASS(STRING) = \"KovraPage_$want\", \"KovraPage_$want\"" ] || fail "line 1 '$line': window of another program"
    # The window carries the installed icon (the one the program draws has no 22 x 22 size).
    icons=$(xprop -id "$window" _NET_WM_ICON)
    grep -q 'Icon (22 x 22)' <<<"$icons" || fail "the window lacks the installed icon"

    kill -TERM "$app"
    status=0
    wait "$app" || status=$?
    app=
    [ "$status" -eq 0 ] || fail "line 1 '$line': exit status $status"
    [ "$(head -n1 "$ini")" = "$want"$'\r' ] || fail "line 1 '$line': KovraPage_$want wrote '$(head -n1 "$ini")'"
done

echo "install smoke test passed (KovraPage $version)"
