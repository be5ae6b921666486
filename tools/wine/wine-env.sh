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
