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
