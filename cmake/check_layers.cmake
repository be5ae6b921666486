# The folders of the game depend downwards only:
#   platform, render, engine, dialogs, players, movie, shell
# A file may include its own folder and any folder before it in that list, never one after it.
# Only a backend's own folder (platform/sdl, win32, headless, web, and platform/posix, the system
# half that sdl, headless and web share) includes that backend's headers or the system's own:
# SDL, the POSIX calls (unistd.h, dirent.h, fcntl.h, poll.h, sys/*.h), Windows (windows.h, io.h)
# and emscripten; and only there may code be compiled or left out by the system it is built for
# (#if on _WIN32, __linux__, __APPLE__ or __EMSCRIPTEN__). The shared platform code and the game
# do neither; they call platform/files.h, platform/resources.h and platform/data_folder.h, which
# each backend family supplies. The tools,
# tests and benchmarks are programs around the game, not layers of it: they start processes and
# set limits of their own, and the check leaves them be. Run at configure time: a file that breaks
# the order stops the build with the file and the include named.
if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

set(QUORB_LAYERS platform render engine dialogs players movie shell)
set(QUORB_BACKEND_FOLDERS sdl win32 headless web posix)
# The start of every name that only a backend may include (compared in lower case).
set(QUORB_BACKEND_HEADERS
    "platform/sdl/" "platform/win32/" "platform/headless/" "platform/web/" "platform/posix/"
    "sdl.h" "sdl2/" "x11/" "windows.h" "io.h" "mmsystem.h" "shellapi.h" "emscripten"
    "unistd.h" "dirent.h" "fcntl.h" "poll.h" "sys/")
# A preprocessor test of the system the code is built for.
set(QUORB_SYSTEM_TEST "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)[^\n]*(_WIN32|__linux__|__APPLE__|EMSCRIPTEN__)")

function(quorb_check_layers root)
    set(faults "")
    list(LENGTH QUORB_LAYERS layer_count)
    math(EXPR last "${layer_count} - 1")
    foreach(level RANGE ${last})
        list(GET QUORB_LAYERS ${level} folder)
        file(GLOB_RECURSE sources ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
        foreach(source ${sources})
            file(RELATIVE_PATH name ${root} ${source})
            # A backend's folder is where its own headers belong.
            list(JOIN QUORB_BACKEND_FOLDERS "|" backends)
            if(name MATCHES "^platform/(${backends})/")
                continue()
            endif()
            file(STRINGS ${source} tests REGEX "${QUORB_SYSTEM_TEST}")
            foreach(line ${tests})
                string(STRIP "${line}" line)
                list(APPEND faults "${name} asks which system it is built for (${line})")
            endforeach()
            file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
            foreach(line ${includes})
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1"
                       included "${line}")
                string(TOLOWER "${included}" lower)
                foreach(backend ${QUORB_BACKEND_HEADERS})
                    string(FIND "${lower}" "${backend}" at)
                    if(at EQUAL 0)
                        list(APPEND faults
                             "${name} includes ${included}, a header only a backend includes")
                        break()
                    endif()
                endforeach()
                if(NOT included MATCHES "^([a-z]+)/")
                    continue()
                endif()
                list(FIND QUORB_LAYERS ${CMAKE_MATCH_1} included_level)
                if(included_level GREATER level)
                    list(APPEND faults "${name} includes ${included}, from a folder above ${folder}/")
                endif()
            endforeach()
        endforeach()
        # A folder's library links only the libraries of the folders below it.
        if(EXISTS ${root}/${folder}/CMakeLists.txt)
            file(READ ${root}/${folder}/CMakeLists.txt listing)
            math(EXPR above "${level} + 1")
            if(above LESS_EQUAL last)
                foreach(upper RANGE ${above} ${last})
                    list(GET QUORB_LAYERS ${upper} higher)
                    if(listing MATCHES "target_link_libraries\\([^)]*quorb_${higher}[ \t\r\n)]")
                        list(APPEND faults "${folder}/CMakeLists.txt links quorb_${higher}")
                    endif()
                endforeach()
            endif()
        endif()
    endforeach()
    if(faults)
        list(JOIN faults "\n  " listed)
        message(FATAL_ERROR "Folders must depend downwards only "
                            "(${QUORB_LAYERS}):\n  ${listed}")
    endif()
endfunction()

# cmake -DQUORB_CHECK_ROOT=<tree> -P check_layers.cmake checks another tree (the layer test's).
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED QUORB_CHECK_ROOT)
    quorb_check_layers(${QUORB_CHECK_ROOT})
endif()
