#!/usr/bin/env bash
# The Windows zip as a player gets it: unzipped, it holds the game, a read-me and the licence;
# quorb.exe imports nothing that Windows XP SP3 lacks and carries its icon, version and
# manifest (pe_check.py reads them); and it plays under Wine started in the unzipped folder.
#   tools/wine/zip_test.sh DIST_FOLDER
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
zip=$(ls "$1"/quorb-*-windows.zip 2>/dev/null | head -n1)
[ -n "$zip" ] || { echo "FAIL: no quorb-*-windows.zip in $1"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked" || { echo "FAIL: the zip does not unpack"; exit 1; }
folder=$(ls -d "$unpacked"/quorb-*-windows)
listing=$(cd "$folder" && ls | tr '\n' ' ')
[ "$listing" = "LICENSE.txt README.txt quorb.exe " ] || fail "the zip holds: $listing"
grep -q $'\r$' "$folder/README.txt" || fail "README.txt has no DOS line ends"
i686-w64-mingw32-objdump -h "$folder/quorb.exe" | grep -q '\.debug' && fail "quorb.exe is not stripped"

python3 "$here/pe_check.py" "$folder/quorb.exe" || fail "quorb.exe would not run on Windows XP SP3"

# The game plays in the folder it was unzipped to and keeps its profile there.
bash "$here/install-wine.sh" >/dev/null 2>&1 || { echo "SKIP: no Wine here; the game was not played"
    [ "$failures" -eq 0 ] && exit 77 || exit 1; }
source "$here/wine-env.sh"
quorb_wine_prefix || { echo "FAIL: the Wine prefix could not be made"; exit 1; }
QUORB_PLAY_DIR=$folder bash "$here/wine-real-window.sh" "$folder/quorb.exe" || fail "quorb.exe did not play under Wine"
[ "$(stat -c %s "$folder/Tess.ply" 2>/dev/null)" = 556 ] || fail "no 556-byte profile in the unzipped folder"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "zip test passed"
