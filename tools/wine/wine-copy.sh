#!/usr/bin/env bash
# The reward dialog's copy keys on the win32 backend under Xvfb and Wine: what the dialog puts on
# the Windows clipboard reaches the X clipboard, where xclip reads it (tests/sdl/copy_test.sh).
#   tools/wine/wine-copy.sh build-win
here="$(cd "$(dirname "$0")" && pwd)"
probe="$(realpath "$1")/tests/windows/quorb-reward-probe.exe"
[ -f "$probe" ] || { echo "no $probe: make windows first"; exit 1; }
source "$here/wine-env.sh"
launcher=$(mktemp)
trap 'rm -f "$launcher"' EXIT
printf '#!/usr/bin/env bash\nexec wine "%s"\n' "$probe" >"$launcher"
chmod +x "$launcher"
quorb_window_test "copy test" bash "$here/../../tests/sdl/copy_test.sh" "$launcher"
