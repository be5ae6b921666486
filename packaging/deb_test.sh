#!/usr/bin/env bash
# The Debian package as a player's system meets it: lintian finds no error, it installs into a
# clean root (dpkg --root, an empty package database), the installed game starts under Xvfb and
# keeps its profile in ~/.local/share/quorb, and removing the package leaves nothing behind.
#   packaging/deb_test.sh DIST_FOLDER
set -uo pipefail
deb=$(ls "$1"/quorb_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { echo "FAIL: no quorb_*.deb in $1"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# lintian: errors fail, warnings are shown.
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1)
echo "$lintian_out" | sed 's/^/lintian: /'
if echo "$lintian_out" | grep -q '^E: '; then fail "lintian reports errors"; fi

root=$(mktemp -d)
trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The clean root has no libc in its package database: the dependencies are the host's.
dpkg_root() { dpkg --root="$root" --force-depends --force-not-root --log=/dev/null "$@"; }
dpkg_root -i "$deb" >"$root.log" 2>&1 || { cat "$root.log"; fail "dpkg -i failed"; }
rm -f "$root.log"
game=$root/usr/games/quorb
[ -x "$game" ] || fail "no usr/games/quorb after installing"

if [ -x "$game" ]; then
    "$game" --version | grep -qx 'quorb [0-9.]*' || fail "the installed quorb has no --version"
    bash "$here/../tests/xvfb-game/game_test.sh" "$game" home
    rc=$?
    [ "$rc" -eq 0 ] || [ "$rc" -eq 77 ] || fail "the installed game did not play (status $rc)"
fi

dpkg_root --purge quorb >/dev/null 2>&1 || fail "dpkg --purge failed"
left=$(cd "$root" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' \
       ! -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "removing the package left: $left"
owned=$(ls "$root/var/lib/dpkg/info" | grep -v '^format$' || true)
[ -z "$owned" ] || fail "the package database still holds: $owned"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "deb test passed"
