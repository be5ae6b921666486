#!/usr/bin/env bash
# The end-to-end script tests, built for the build machine as usual, but run against the Windows
# quorb-script under Wine: the same scripts, the same expected output.
#   tools/wine/script-tests.sh build-win
set -uo pipefail
build="$(cd "${1:-build-win}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
export QUORB_WINE_SCRIPT_EXE="$build/tools/quorb-script/quorb-script.exe"
[ -f "$QUORB_WINE_SCRIPT_EXE" ] || { echo "script-tests: no $QUORB_WINE_SCRIPT_EXE"; exit 1; }
source "$here/wine-env.sh"

# A build for this machine whose script tests start the Windows quorb-script through Wine.
quorb_host_build "$build" quorb-test-script quorb-test-e2e || exit 1
started=$(date +%s)
mkdir -p "$build/wine-logs"
failed=0
for runner in "$host/tests/script/quorb-test-script" "$host/tests/e2e/quorb-test-e2e"; do
    name=$(basename "$runner")
    log="$build/wine-logs/$name-against-windows.log"
    (cd "$(dirname "$runner")" && "$runner" --gtest_brief=1) >"$log" 2>&1
    rc=$?
    # A dropped connection to the Wine server is Wine's, not the program's: such a run goes again.
    if [ $rc -ne 0 ] && grep -q 'wine client error' "$log"; then
        echo "note: $name lost its Wine server connection; running it again"
        (cd "$(dirname "$runner")" && "$runner" --gtest_brief=1) >"$log" 2>&1
        rc=$?
    fi
    if [ $rc -ne 0 ] || grep -q '^\[  FAILED  \]' "$log"; then
        grep -E '^\[  FAILED  \]|Failure' "$log" | head -30
        echo "FAIL  $name against quorb-script.exe; see $log"
        failed=1
    else
        echo "ok    $name against quorb-script.exe  $(grep -E '^\[  PASSED  \]' "$log")"
    fi
done
echo "end-to-end script tests against quorb-script.exe under Wine: $(( $(date +%s) - started )) s"
exit $failed
