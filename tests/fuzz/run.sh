#!/usr/bin/env bash
# Runs every fuzz target for the given seconds, on a copy of its seed corpus (new finds stay in the
# build tree), and prints the executions each made. Any crash fails the run; its input is left in
# <build>/fuzz-artifacts/ to be kept in tests/fuzz/corpus/ once fixed.
set -uo pipefail
build=$(mkdir -p "${1:?build folder}" && cd "$1" && pwd)
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-corpus" "$build/fuzz-artifacts"
total=0
failed=0
for seeds in "$here"/corpus/*/; do
    target=$(basename "$seeds")
    work="$build/fuzz-corpus/$target"
    mkdir -p "$work"
    log="$build/fuzz-artifacts/$target.log"
    "$build/tests/fuzz/quorb-fuzz-$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$target-" -max_len=4096 "$work" "$seeds" \
        >"$log" 2>&1
    rc=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    total=$((total + ${runs:-0}))
    if [ $rc -ne 0 ]; then
        failed=1
        echo "FAIL $target (see $log)"
    else
        echo "ok   $target: $runs executions in ${seconds}s"
    fi
done
echo "fuzzed: $total executions in all"
exit $failed
