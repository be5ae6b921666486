# Sourced by the Wine helpers: a prefix of our own, made once, that never asks to download
# anything and does not let the X window manager manage Wine's windows (a hidden window would
# otherwise stall every start by two seconds).
export WINEPREFIX="${QUORB_WINEPREFIX:-$HOME/.cache/quorb/wine}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="

quorb_wine_prefix() {
    [ -f "$WINEPREFIX/.quorb-ready" ] && return 0
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || return 1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
        return 1
    wineserver -w
    touch "$WINEPREFIX/.quorb-ready"
}

# quorb_host_build BUILD TARGET...: builds the targets for this machine in BUILD/host-tests, whose
# script tests start the Windows quorb-script through Wine; sets host to that folder.
quorb_host_build() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    host="$1/host-tests"
    shift
    cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORB_BENCH=OFF \
        -DQUORB_SCRIPT_UNDER_TEST="$root/tools/wine/quorb-script-under-wine.sh" >/dev/null &&
        cmake --build "$host" -j"${JOBS:-4}" --target "$@" >/dev/null
}

# quorb_window_test NAME COMMAND...: runs a real-window test under Wine on the test's own X server
# and says how long it took; gives the test's status. A Wine server left by the headless runs
# keeps their display (none), so it goes first and the game's starts on the test's X server.
quorb_window_test() {
    local name=$1 started rc
    shift
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    started=$(date +%s)
    "$@"
    rc=$?
    echo "$name under Wine: $(($(date +%s) - started)) s"
    return $rc
}
