#!/usr/bin/env bash
# kovrapage-publish against bad input and a folder it cannot use: a missing or unreadable
# language file, damaged settings files, project options files that are missing, short or not
# numeric, missing templates and an upload folder that cannot be written. Each time: a clear
# message, exit status 1, nothing half-done, and the previous publication as it was.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=fault_lib.sh
. "$here/fault_lib.sh"

doc=$work/story.txt
printf 'Fault Story\r\nThe first line of the story.\r\nThe second line.\r\n' >"$doc"
chmod 644 "$doc"

# --- Language file ---------------------------------------------------------------------------

check_language_stop() { # what home args...
    local what=$1 home=$2
    shift 2
    local before
    before=$(snapshot "$home")
    publish --home "$home" "$@" "$doc"
    expect_failure "$what" "ERROR! [$home/languages/Lang_" ".txt]  file doesn't exist!"
    [ "$(snapshot "$home")" = "$before" ] || fail "$what: the program folder changed"
}

home=$(new_home lang-missing)
check_language_stop "language file missing (--lang)" "$home" --lang zz
printf '2\r\n0\r\n0\r\n14500\r\n9000\r\nzz\r\n' >"$home/KovraPage.ini"
check_language_stop "language file missing (settings file)" "$home"
ok "a missing language file stops with the message and writes nothing"

home=$(new_home lang-folder)
rm "$home/languages/Lang_en.txt" && mkdir "$home/languages/Lang_en.txt"
check_language_stop "a folder in place of the language file" "$home" --lang en
ok "a folder in place of the language file stops with the message"

home=$(new_home lang-unreadable)
chmod 000 "$home/languages/Lang_en.txt"
give_to_unprivileged "$home"
before=$(snapshot "$home")
publish_unprivileged --home "$home" --lang en "$doc"
if [ "$status" -eq 77 ]; then
    echo "skip: an unreadable language file needs an unprivileged user (setpriv)"
else
    expect_failure "unreadable language file" "ERROR! [$home/languages/Lang_en.txt]  file doesn't exist!"
    [ "$(snapshot "$home")" = "$before" ] || fail "unreadable language file: the program folder changed"
    ok "an unreadable language file stops with the message"
fi

# --- Settings file ---------------------------------------------------------------------------

check_settings() { # what bytes-file
    local home
    home=$(new_home "settings-$RANDOM")
    cp "$2" "$home/KovraPage.ini"
    publish --home "$home" "$doc"
    expect_success "settings: $1" || return
    cmp -s "$2" "$home/KovraPage.ini" || fail "settings: $1: the settings file was changed"
    grep -q "Lang_\|ERROR" "$err" && fail "settings: $1: $(cat "$err")"
    ok "settings file with $1: published"
}
printf '2\r\n100\r\n' >"$work/short.ini"
check_settings "fewer than six lines" "$work/short.ini"
printf '\x01\x02\xff\xfe\r\n\x00\x1b[2J\r\n\x80\x81\x8d\r\n\x7f\x7f\r\n\xc3\x28\r\n\x00\x01garbage\x07\r\n' >"$work/garbage.ini"
check_settings "binary garbage" "$work/garbage.ini"
printf '2\r\n99999999999999999999999999\r\n1e308\r\n-1e400\r\nnan\r\nen\r\n' >"$work/huge.ini"
check_settings "huge numbers" "$work/huge.ini"
printf '2\r\n0\r\n0\r\n14500\r\n9000\r\n../../../../../etc/hostname\r\n' >"$work/path.ini"
check_settings "a language code that is a path" "$work/path.ini"

# --- Project options file --------------------------------------------------------------------

# A project opened from the command line: its options file decides the colours of the pages.
check_options() { # what options-bytes-file|"" expected-notice fore back
    local what=$1 options=$2 notice=$3 fore=$4 back=$5 home dir
    home=$(new_home "options-$RANDOM")
    dir=$work/projects-$RANDOM
    mkdir -p "$dir"
    cp "$doc" "$dir/Story.prj"
    [ -n "$options" ] && cp "$options" "$dir/Story.opt"
    publish --home "$home" "$dir/Story.prj"
    expect_success "options: $what" || return
    [ -z "$notice" ] || grep -qF -- "$notice" "$err" || fail "options: $what: no notice \"$notice\": $(cat "$err")"
    local page
    page=$(dirname "$(tail -n1 "$out")")/fault_story_0.html
    grep -qF "color: $fore;" "$page" || fail "options: $what: text colour is not $fore"
    grep -qF "bgcolor='$back'" "$page" || fail "options: $what: background is not $back"
    ok "options file $what: published with $fore on $back"
}
check_options "missing" "" "was not found" "#000000" "#FFFFFF"
printf 'Story\r\n 12 \r\n 34 \r\n' >"$work/short.opt"
check_options "of three lines" "$work/short.opt" "holds 3 of its 16 lines" "#0C2200" "#FFFFFF"
printf 'Story\r\nred\r\n\r\n1e999\r\n-5\r\n 12abc\r\n 999 \r\n\r\nOriginal\r\n40\r\n12\r\n80%%\r\nby me\r\n\r\n\r\n\r\n' >"$work/nonnumeric.opt"
check_options "with colour lines that are not numbers" "$work/nonnumeric.opt" "" "#000000" "#000CFF"
printf '\xff\xfe\x00\x01\r\n\x00\r\n' >"$work/binary.opt"
check_options "of binary garbage" "$work/binary.opt" "holds 2 of its 16 lines" "#000000" "#FFFFFF"

# --- Templates -------------------------------------------------------------------------------

check_template() { # what template how
    local home
    home=$(new_home "template-$RANDOM")
    case $3 in
        missing) rm "$home/$2" ;;
        folder) rm "$home/$2" && mkdir "$home/$2" ;;
    esac
    publish --home "$home" "$doc"
    expect_failure "template $2 $1" "$home/$2" "Nothing was published."
    expect_no_stray_pages "template $2 $1" "$home"
    [ -z "$(find "$home/UPLOAD" -type f 2>/dev/null)" ] || fail "template $2 $1: files in UPLOAD"
    ok "template $2 $1: message, nothing published"
}
check_template missing KovraTop.bin missing
check_template missing KovraBot.bin missing
check_template "is a folder" KovraBot.bin folder

home=$(new_home template-unreadable)
chmod 000 "$home/KovraTop.bin"
give_to_unprivileged "$home"
publish_unprivileged --home "$home" "$doc"
if [ "$status" -eq 77 ]; then
    echo "skip: an unreadable template needs an unprivileged user (setpriv)"
else
    expect_failure "unreadable template" "KovraTop.bin" "Nothing was published."
    expect_no_stray_pages "unreadable template" "$home"
    ok "an unreadable template: message, nothing published"
fi

# --- Upload folder ---------------------------------------------------------------------------

home=$(new_home upload-file)
: >"$home/UPLOAD"
publish --home "$home" "$doc"
expect_failure "UPLOAD is a file" "could not be created" "Nothing was published."
expect_no_stray_pages "UPLOAD is a file" "$home"
ok "a file named UPLOAD: message, nothing published"

home=$(new_home project-file)
mkdir "$home/UPLOAD" && : >"$home/UPLOAD/Fault_Story"
publish --home "$home" "$doc"
expect_failure "project folder is a file" "could not be created" "Nothing was published."
expect_no_stray_pages "project folder is a file" "$home"
ok "a file in place of the project's upload folder: message, nothing published"

# A previous publication in a folder that has become read-only: the new one fails and the old
# one stays complete.
home=$(new_home upload-readonly)
publish --home "$home" "$doc"
if expect_success "first publication"; then
    folder=$(dirname "$(tail -n1 "$out")")
    printf 'Fault Story\r\nA changed story.\r\n' >"$work/story2.txt"
    chmod 644 "$work/story2.txt"
    give_to_unprivileged "$home"
    chmod 555 "$folder"
    before=$(snapshot "$folder")
    publish_unprivileged --home "$home" "$work/story2.txt"
    if [ "$status" -eq 77 ]; then
        echo "skip: a read-only upload folder needs an unprivileged user (setpriv)"
    else
        expect_failure "read-only upload folder" "$folder" "Nothing was published."
        [ "$(snapshot "$folder")" = "$before" ] || fail "read-only upload folder: the previous publication changed"
        expect_no_stray_pages "read-only upload folder" "$home"
        ok "a read-only upload folder: message, previous publication intact"
    fi
    chmod 755 "$folder"

    # The whole upload root read-only, for a project that has no folder yet.
    chmod 555 "$home/UPLOAD"
    printf 'Another Story\r\ntext\r\n' >"$work/story3.txt"
    chmod 644 "$work/story3.txt"
    publish_unprivileged --home "$home" "$work/story3.txt"
    if [ "$status" -ne 77 ]; then
        expect_failure "read-only upload root" "could not be created" "Nothing was published."
        expect_no_stray_pages "read-only upload root" "$home"
        ok "a read-only UPLOAD folder: message, nothing published"
    fi
    chmod 755 "$home/UPLOAD"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures fault check(s) failed" >&2
    exit 1
fi
echo "all publishing fault checks passed"
