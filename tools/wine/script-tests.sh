#!/usr/bin/env bash
# The end-to-end script tests, built for the build machine as usual, but run against the Windows
# quorb-script under Wine: the same scripts, the same expected output.
#   tools/wine/script-tests.sh build-win
set -uo pipefail
build="$(cd "${1:-build-win}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
export QUORB_WINE_SCRIPT_EXE="$build/tools/quorb-script/quorb-script.exe"
[ -f "$QUORB_WINE_SCRIPT_EXE" ] || { echo "script-tests: no $QUORB_WINE_SCRIPT_EXE"; exit 1; }
source "$here/wine-env.sh"

runner="$build/host/quorb-test-script-wine"
if [ ! -x "$runner" ] || [ -n "$(find "$root/tests/script" "$root/tools/quorb-script" -newer "$runner" -name '*.[ch]*' | head -1)" ]; then
    mkdir -p "$build/host"
    g++ -std=c++20 -O1 -I"$root" \
        -DQUORB_SCRIPT_PATH="\"$here/quorb-script-under-wine.sh\"" -DQUORB_SCRIPT_LAUNCH=1 \
        "$root"/tests/script/*.cpp "$root/tools/quorb-script/script_parser.cpp" \
        -lgtest_main -lgtest -pthread -o "$runner" || exit 1
fi
started=$(date +%s)
log="$build/wine-logs/script-tests.log"
mkdir -p "$build/wine-logs"
"$runner" --gtest_brief=1 >"$log" 2>&1
rc=$?
echo "end-to-end script tests against quorb-script.exe under Wine: $(( $(date +%s) - started )) s"
if [ $rc -ne 0 ] || grep -q '^\[  FAILED  \]' "$log"; then
    grep -E '^\[  FAILED  \]|Failure' "$log" | head -30
    echo "FAIL  script tests; see $log"
    exit 1
fi
echo "ok    script tests  $(grep -E '^\[  PASSED  \]' "$log")"
