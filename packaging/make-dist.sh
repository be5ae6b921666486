#!/usr/bin/env bash
# make dist: the Debian package (CPack, from a Release build configured for /usr), the source
# tarball (git archive of HEAD) and the Windows zip (the stripped quorb.exe, a read-me and the
# licence, with DOS line ends) into one folder.
#   packaging/make-dist.sh DEB_BUILD WIN_BUILD OUT
set -euo pipefail
deb_build=$(realpath "$1")
win_build=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(Quorb .*VERSION \([0-9.]*\)).*/\1/p' "$root/CMakeLists.txt")

(cd "$deb_build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
echo "made $(ls "$out"/*.deb)"

name=quorb-$version
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$root" archive --format=tar.gz --prefix="$name/" -o "$out/$name.tar.gz" HEAD
else
    tar -C "$(dirname "$root")" --exclude='build*' --exclude=dist --transform "s,^$(basename "$root"),$name," \
        -czf "$out/$name.tar.gz" "$(basename "$root")"
fi
echo "made $out/$name.tar.gz"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/quorb-$version-windows
mkdir -p "$folder"
i686-w64-mingw32-strip -o "$folder/quorb.exe" "$win_build/quorb.exe"
sed 's/$/\r/' "$root/packaging/windows/README-Windows.txt" >"$folder/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$folder/LICENSE.txt"
touch -d "@$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)" "$folder"/* "$folder"
rm -f "$out/quorb-$version-windows.zip"
(cd "$stage" && zip -qrX "$out/quorb-$version-windows.zip" "quorb-$version-windows")
echo "made $out/quorb-$version-windows.zip"
