#!/usr/bin/env bash
# Runs the libFuzzer targets, each for a given time, a few at a time (one per core).
#   fuzz/run.sh [seconds-per-target] [build-folder] [name...]
# Names are the targets without "fuzz_" (rtf_reader, layout, ...); none means all. New inputs
# are kept in fuzz/corpus-work/<name>/ (not committed) so longer runs build on earlier ones; the
# committed seeds in fuzz/corpus/<name>/ are only read. A crash leaves its input in
# fuzz/corpus-work/artifacts/ and makes the script fail; rerun one input with
#   <build-folder>/fuzz/fuzz_<name> <input>
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
build=${2:-$here/../build-fuzz}
shift $(( $# < 2 ? $# : 2 ))
work=$here/corpus-work
jobs=${KOVRA_FUZZ_JOBS:-$(nproc)}
suppressions=$here/../.ci/sanitizers/lsan.supp

if [ $# -gt 0 ]; then
    names=("$@")
else
    names=()
    for src in "$here"/fuzz_*.cpp; do
        n=$(basename "$src" .cpp)
        names+=("${n#fuzz_}")
    done
fi

mkdir -p "$work/artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
[ -f "$suppressions" ] && export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}

run_one() {
    local name=$1 exe=$build/fuzz/fuzz_$1
    local args=("$work/$name" "$here/corpus/$name" -max_total_time="$seconds" -timeout=30
                -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$work/artifacts/$name-")
    [ -f "$here/$name.dict" ] && args+=(-dict="$here/$name.dict")
    mkdir -p "$work/$name"
    "$exe" "${args[@]}" >"$work/$name.log" 2>&1
}

for name in "${names[@]}"; do
    if [ ! -x "$build/fuzz/fuzz_$name" ]; then
        echo "no fuzz target $build/fuzz/fuzz_$name: build it first (./kovra.sh fuzz)" >&2
        exit 2
    fi
done

declare -A name_of=()
statuses=()
failed=()
running=0
reap_one() {
    local pid status=0
    wait -n -p pid || status=$?
    statuses+=("${name_of[$pid]}:$status")
    running=$((running - 1))
}

echo "fuzzing ${#names[@]} target(s) for ${seconds} s each, $jobs at a time"
started=$(date +%s)
for name in "${names[@]}"; do
    [ "$running" -ge "$jobs" ] && reap_one
    run_one "$name" &
    name_of[$!]=$name
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    reap_one
done

for entry in "${statuses[@]}"; do
    name=${entry%%:*}
    status=${entry##*:}
    log=$work/$name.log
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    corpus=$(find "$work/$name" -type f | wc -l)
    if [ "$status" = 0 ]; then
        printf '  %-14s ok      %10s runs, %5s inputs in its corpus\n' "$name" "$execs" "$corpus"
    else
        printf '  %-14s FAILED  (exit %s) - log %s\n' "$name" "$status" "$log"
        grep -E 'ERROR|SUMMARY|broken promise|Test unit written|==[0-9]+==' "$log" | head -20 | sed 's/^/      /'
        failed+=("$name")
    fi
done
echo "fuzzing took $(( $(date +%s) - started )) s"
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found problems in: ${failed[*]}" >&2
    exit 1
fi
