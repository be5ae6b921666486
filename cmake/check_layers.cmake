# The folders of the game depend downwards only:
#   platform, render, engine, dialogs, players, movie, shell
# A file may include its own folder and any folder before it in that list, never one after it.
# Only a backend's own folder includes that backend's headers (or the system's window headers);
# the shared platform code and the game never do. Run at configure time: a file that breaks the
# order stops the build with the file and the include named.
if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

set(QUORB_LAYERS platform render engine dialogs players movie shell)
set(QUORB_BACKEND_HEADERS
    "platform/sdl/" "platform/win32/" "platform/headless/" "platform/web/"
    "SDL.h" "SDL2/" "windows.h" "emscripten")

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
            if(name MATCHES "^platform/(sdl|win32|headless|web)/")
                continue()
            endif()
            file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
            foreach(line ${includes})
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1"
                       included "${line}")
                foreach(backend ${QUORB_BACKEND_HEADERS})
                    string(FIND "${included}" "${backend}" at)
                    if(at EQUAL 0)
                        list(APPEND faults "${name} includes the backend header ${included}")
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
