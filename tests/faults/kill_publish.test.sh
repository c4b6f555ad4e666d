#!/usr/bin/env bash
# kill -9 at any moment of a publication of 1000 pages, over and over, switching between two
# versions of one document: UPLOAD/<project>/ always holds one whole publication, the old one or
# the new one, never a mixture, a missing page or an empty one. The run after a kill takes over
# the dead run's lock at once and cleans what it left; in the end nothing is left behind.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=fault_lib.sh
. "$here/fault_lib.sh"

pages=1000
rounds=${KOVRA_KILL_ROUNDS:-40}

make_version() { # file version
    awk -v v="$2" -v n="$pages" 'BEGIN {
        printf "Whole Story\r\n"
        for (p = 0; p < n; p++) {
            if (p) printf "<newpage>\r\n"
            for (l = 0; l < 20; l++) printf "version %s of page %d, line %d\r\n", v, p, l
        }
    }' >"$1"
}

# Which whole version the folder holds (A or B), or what is wrong with it.
publication_version() { # folder
    local folder=$1 v count
    [ -d "$folder" ] || {
        echo "missing"
        return
    }
    for f in whole_story.html whole_storyTop.html whole_storyBottom.html; do
        [ -s "$folder/$f" ] || {
            echo "no $f"
            return
        }
    done
    grep -q "var max=$((pages - 1));" "$folder/whole_storyTop.html" || {
        echo "top frame of another page count"
        return
    }
    for v in A B; do
        count=$(grep -l -F "version $v of page" "$folder"/whole_story_*.html 2>/dev/null | wc -l)
        if [ "$count" -eq "$pages" ]; then
            echo "$v"
            return
        fi
    done
    echo "mixed: $(grep -l -F "version A of" "$folder"/whole_story_*.html | wc -l) of A," \
        "$(grep -l -F "version B of" "$folder"/whole_story_*.html | wc -l) of B," \
        "$(find "$folder" -name 'whole_story_*.html' | wc -l) pages"
}

home=$(new_home kill)
make_version "$work/A.txt" A
make_version "$work/B.txt" B
folder=$home/UPLOAD/Whole_Story

publish --home "$home" --keep-markers "$work/A.txt"
expect_success "first publication" || exit 1
# How long a whole run takes here, in seconds: the kills are spread over its second half and a
# little beyond, where the pages reach UPLOAD.
start=$(date +%s%N)
for version in B A; do
    publish --home "$home" --keep-markers "$work/$version.txt"
    expect_success "a run without a kill" || exit 1
done
duration=$(( ($(date +%s%N) - start) / 2 ))
current=A
killed=0
for ((round = 0; round < rounds; round++)); do
    if [ "$current" = A ]; then next=B; else next=A; fi
    delay=$(awk -v r="$round" -v n="$rounds" -v d="$duration" \
        'BEGIN { srand(r); printf "%.4f", d / 1e9 * (0.3 + 0.8 * r / n + rand() * 0.05) }')
    "$publisher" --home "$home" --keep-markers "$work/$next.txt" >/dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    kill -9 "$pid" 2>/dev/null
    status=0
    { wait "$pid"; } 2>/dev/null || status=$?
    [ "$status" -eq 137 ] && killed=$((killed + 1))

    found=$(publication_version "$folder")
    case $found in
        A | B) current=$found ;;
        *) fail "kill after ${delay}s (round $round): the publication is not whole: $found" ;;
    esac
    if [ "$status" -eq 0 ] && [ "$found" != "$next" ]; then
        fail "round $round: the run finished but the folder holds version $found"
    fi
done
ok "$rounds kills ($killed during the run): the publication was always one whole version"

# The next run, without waiting, takes over the lock of the killed one and cleans up.
status=0
KOVRA_LOCK_WAIT_MS=0 "$publisher" --home "$home" --keep-markers "$work/A.txt" >"$work/out.txt" 2>"$work/err.txt" || status=$?
out=$work/out.txt err=$work/err.txt
expect_success "the run after the kills"
[ "$(publication_version "$folder")" = A ] || fail "the last run did not publish version A"
leftovers=$(find "$home" -mindepth 1 \( -name '.kovra*' -o -name temp.txt -o -name '*.html' \) \
    -not -path "$folder/*")
[ -z "$leftovers" ] || fail "left behind after the runs: $leftovers"
ok "the next run took over the lock and left nothing behind"

if [ "$failures" -gt 0 ]; then
    echo "$failures kill check(s) failed" >&2
    exit 1
fi
echo "all kill checks passed"
