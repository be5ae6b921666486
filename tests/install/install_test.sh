#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR under /usr and checks what lands there: the programs in
# games/ answering --version, a valid menu entry and software-centre file, every icon at its
# size, and manual pages that render without a warning.
# Usage: install_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
for tool in desktop-file-validate appstreamcli man identify; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" --prefix /usr >"$root.log" 2>&1 || {
    cat "$root.log"; rm -f "$root.log"; echo "FAIL: cmake --install"; exit 1; }
rm -f "$root.log"
usr=$root/usr

for program in quorb quorb-claim quorb-script quorb-movie; do
    exe=$usr/games/$program
    [ -x "$exe" ] || { fail "$program is not in usr/games"; continue; }
    out=$("$exe" --version 2>&1)
    [ "$out" = "$program $version" ] || fail "$program --version says '$out'"
    "$exe" --help | grep -q "usage: $program" || fail "$program --help shows no usage"
    page=$usr/share/man/man6/$program.6.gz
    [ -f "$page" ] || { fail "no manual page for $program"; continue; }
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $program warns: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" ||
        fail "man $program shows no NAME section"
done

desktop=$usr/share/applications/quorb.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "the menu entry is not in Game;LogicGame;"
grep -qx 'StartupWMClass=quorb' "$desktop" || fail "the menu entry has no StartupWMClass"

metainfo=$usr/share/metainfo/io.github.quorb.Quorb.metainfo.xml
out=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) || fail "appstreamcli validate: $out"

for size in 16 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/quorb.png
    [ -f "$icon" ] || { fail "no $size-pixel icon"; continue; }
    got=$(identify -format '%m %wx%h' "$icon")
    [ "$got" = "PNG ${size}x${size}" ] || fail "the $size-pixel icon is $got"
done

for doc in README NEWS LICENSE quorb-script.md; do
    [ -f "$usr/share/doc/quorb/$doc" ] || fail "share/doc/quorb/$doc is missing"
done
# The read-me is the players': how to play, where the files are, how to remove the game.
readme=$usr/share/doc/quorb/README
for words in "Playing" "/usr/games/quorb" "~/.local/share/quorb" "sudo apt remove quorb" "Double size"; do
    grep -qF -- "$words" "$readme" 2>/dev/null || fail "the read-me does not say $words"
done
[ ! -e "$usr/share/doc/quorb/README.md" ] || fail "the developers' README.md is installed"

# Nothing lands outside /usr, nothing of the build (tests, libraries, headers) comes along.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
strays=$(cd "$usr" && find . -type f | grep -Ev '^\./(games|share/(man|applications|metainfo|icons|doc))/')
[ -z "$strays" ] || fail "unexpected files: $strays"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "install test passed"
