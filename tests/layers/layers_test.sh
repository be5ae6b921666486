#!/bin/bash
# The layer check of the build: a tree that reaches up past a layer, or includes a backend header
# or a system header, or asks which system it is built for, outside the backends, stops the
# configure step; a tree that keeps to its layers passes.
set -u
check="$1/cmake/check_layers.cmake"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A small tree that keeps to its layers.
clean_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"/{platform/sdl,platform/posix,platform/win32,render,engine,dialogs,players,movie,shell}
    echo '#include <SDL.h>' > "$work/tree/platform/sdl/sdl.cpp"
    printf '#include <dirent.h>\n#include <sys/stat.h>\n#include <unistd.h>\n' > "$work/tree/platform/posix/files.cpp"
    echo '#include <windows.h>' > "$work/tree/platform/win32/files.cpp"
    echo '#include "platform/window.h"' > "$work/tree/render/board.cpp"
    printf '#include "render/board.h"\n#include "platform/window.h"\n' > "$work/tree/engine/rules.cpp"
    echo '#include "engine/state.h"' > "$work/tree/dialogs/help.cpp"
    echo '#include "dialogs/face_strip.h"' > "$work/tree/players/player_dialog.cpp"
    echo '#include "players/player_files.h"' > "$work/tree/movie/recorder.cpp"
    printf '#include "movie/recorder.h"\n#include "engine/state.h"\n' > "$work/tree/shell/main.cpp"
    echo 'target_link_libraries(quorb_engine PUBLIC quorb_render)' > "$work/tree/engine/CMakeLists.txt"
}

# expect <passes|fails> <what> <file> <text>: writes the text into the file of a clean tree.
expect() {
    clean_tree
    [ -n "$3" ] && printf '%s\n' "$4" >> "$work/tree/$3"
    if cmake -DQUORB_CHECK_ROOT="$work/tree" -P "$check" > "$work/out" 2>&1; then got=passes; else got=fails; fi
    if [ "$got" != "$1" ]; then
        echo "FAIL: $2: the check $got"; cat "$work/out"; failures=$((failures + 1))
    elif [ "$got" = fails ] && ! grep -q "$3" "$work/out"; then
        echo "FAIL: $2: the message does not name $3"; cat "$work/out"; failures=$((failures + 1))
    else
        echo "ok: $2"
    fi
}

expect passes "a tree that keeps to its layers" "" ""
expect fails "render includes the engine" render/board.cpp '#include "engine/state.h"'
expect fails "the engine includes the shell" engine/rules.cpp '#include "shell/main_window.h"'
expect fails "a dialog includes the player files" dialogs/help.cpp '#include "players/player_files.h"'
expect fails "the recorder includes the shell" movie/recorder.cpp '  #  include "shell/shell_state.h"'
expect fails "the engine links the shell" engine/CMakeLists.txt 'target_link_libraries(quorb_engine PUBLIC quorb_shell)'
expect fails "game code includes a backend header" shell/main.cpp '#include "platform/headless/headless.h"'
expect fails "shared platform code includes SDL" platform/window.cpp '#include <SDL.h>'
expect passes "a backend includes its own headers" platform/sdl/sdl.cpp '#include "platform/sdl/audio.h"'
# The system's own headers belong to the backends alone.
expect fails "the engine includes unistd.h" engine/rules.cpp '#include <unistd.h>'
expect fails "the engine includes a sys/ header" engine/rules.cpp '#include <sys/stat.h>'
expect fails "the shell includes dirent.h" shell/main.cpp '#include <dirent.h>'
expect fails "a player file includes fcntl.h" players/player_files.cpp '#include <fcntl.h>'
expect fails "shared platform code includes Windows.h" platform/files.cpp '#include <Windows.h>'
expect fails "render includes emscripten" render/board.cpp '#include <emscripten/html5.h>'
expect fails "game code includes the POSIX half" shell/main.cpp '#include "platform/posix/files.h"'
expect passes "the POSIX half includes the system's headers" platform/posix/files.cpp '#include <fcntl.h>'
expect passes "the engine includes the standard library" engine/rules.cpp '#include <cstdio>'
# Code built or left out by the system belongs to the backends too.
expect fails "the players' files ask for Windows" players/player_files.cpp '#ifdef _WIN32'
expect fails "shared platform code asks for Linux" platform/resources.cpp '#if defined(__linux__) && !defined(__EMSCRIPTEN__)'
expect fails "the shell asks for the browser" shell/main.cpp '  #  ifndef __EMSCRIPTEN__'
expect passes "the POSIX half asks what the kernel offers" platform/posix/files.cpp '#ifdef MADV_PAGEOUT'
expect passes "the Windows half asks for Windows" platform/win32/files.cpp '#ifdef _WIN32'
exit $((failures > 0))
