#!/usr/bin/env bash
# make test-windows: the cross-built test programs under Wine, then the game itself in a real
# window under Xvfb and Wine. Installs Wine when it is missing (about a minute and 2 GB).
#   tools/wine/test-windows.sh [build-win]
# Exit 0: all passed; 1: something failed; 77: Wine could not be installed here.
set -uo pipefail
build="$(cd "${1:-build-win}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"

bash "$here/install-wine.sh" || { echo "test-windows: Wine cannot be installed here; skipped"; exit 77; }
source "$here/wine-env.sh"
quorb_wine_prefix || { echo "test-windows: the Wine prefix could not be made"; exit 1; }

# Tests of what a POSIX file system does and Windows' does not: symbolic links, two names that
# differ only in letter case, a file size limit, file modes. The Windows program meets none of
# them.
posix_only="PlayerDialogTest.TheLastPlayerIsSelectedIgnoringLetterCase"
posix_only+=":PlayerDialogTest.OnlyPlainFilesAreListedOrDeleted"
posix_only+=":ProfileLookupTest.ANameTypedInAnotherCaseKeepsTheProgress"
posix_only+=":ProfileLookupTest.TheExactNameComesFirstThenByteOrder"
posix_only+=":ProfileLookupTest.OnlyPlainFilesAndWholeNamesMatch"
posix_only+=":PlayerFilesTest.FailedProfileWriteKeepsTheOldFileWhole"
posix_only+=":PlayerFilesTest.WritesNeverFollowALink"
posix_only+=":ShellTest.SweepRemovesOnlyFourByteGameFiles"
posix_only+=":HostileTest.LinksOutOfTheFolderAreNeverReadOrWrittenThrough"
posix_only+=":PlayerFilesTest.FailedLastPlayerWriteKeepsTheOlderCopy"
posix_only+=":PlayerFilesTest.NothingAtTheOldTemporaryNameStopsASave"
posix_only+=":PlayerFilesTest.ASaveKeepsTheModeOfTheFileItReplaces"
posix_only+=":ShellTest.ASaveThatFailsSaysSo"
posix_only+=":ShellTest.TheStartSweepsOnlyOurOwnLeftoverTemporaries"
# A full disk made with a file size limit (RLIMIT_FSIZE), which Windows does not have.
posix_only+=":RecorderTest.AHeaderThatCannotBeSavedStartsNoRecordingAndSaysWhy"
posix_only+=":RecorderTest.RecordsLostToAFullDiskAreToldWhenTheRecordingEnds"
# Names on disk as bytes: Windows keeps them in UTF-16, so neither a UTF-8 nor a Latin-1 byte
# name is what its file system holds.
posix_only+=":PlayerFilesTest.AProfileNamedInLatin1ByAnEarlierVersionPlaysOn"
# This one starts quorb-script through a POSIX shell; the same help run is among the end-to-end
# tests that script-tests.sh plays against quorb-script.exe.
posix_only+=":HelpInGame.F2OpensTopicOneOverTheBoard"

failed=()
started=$(date +%s)
while IFS= read -r exe; do
    name="$(basename "$exe" .exe)"
    log="$build/wine-logs/$name.log"
    mkdir -p "$build/wine-logs"
    # Each program runs where ctest would run it: its own build folder.
    (cd "$(dirname "$exe")" && wine "$exe" --gtest_brief=1 --gtest_filter="-$posix_only" >"$log" 2>&1)
    rc=$?
    summary="$(grep -E '^\[  (PASSED|FAILED)  \]' "$log" | head -1)"
    if [ $rc -eq 0 ] && grep -q '^\[  PASSED  \]' "$log" && ! grep -q '^\[  FAILED  \]' "$log"; then
        echo "ok    $name  $summary"
    else
        echo "FAIL  $name (exit $rc); see $log"
        grep -E '^\[  FAILED  \]|Failure' "$log" | head -20
        failed+=("$name")
    fi
done < <(find "$build/tests" -name 'quorb-test-*.exe' | sort)
echo "unit and end-to-end suites under Wine: $(( $(date +%s) - started )) s"

bash "$here/script-tests.sh" "$build" || failed+=("script-tests")
bash "$here/wine-real-window.sh" "$build/quorb.exe" || failed+=("real-window")
bash "$here/wine-frames.sh" "$build" || failed+=("frames")
bash "$here/wine-checkpoints.sh" "$build" || failed+=("checkpoints")
(bash "$here/wine-checkpoints.sh" "$build" 2) || failed+=("checkpoints doubled at 192 dpi")
bash "$here/wine-sounds.sh" "$build" || failed+=("sounds")
bash "$here/wine-movie-window.sh" "$build" || failed+=("movie-window")
bash "$here/wine-keys.sh" "$build/quorb.exe" || failed+=("keys")
bash "$here/wine-copy.sh" "$build" || failed+=("copy")

wineserver -k 2>/dev/null
if [ ${#failed[@]} -gt 0 ]; then
    echo "test-windows: failed: ${failed[*]}"
    exit 1
fi
echo "test-windows: all passed"
