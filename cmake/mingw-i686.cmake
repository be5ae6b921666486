# Cross-building the 32-bit Windows program with Debian's mingw-w64 (the -posix variant, which
# has std::thread and std::mutex). Used by `make windows`.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QUORB_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORB_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORB_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORB_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUORB_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file per program: no compiler runtime DLLs to ship beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# What the Linux build finds on the system, the Windows build brings itself.
set(CMAKE_PROJECT_Quorb_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/windows/dependencies.cmake)

# g++ 12 sees overlapping copies inside std::string's own inlined code that cannot happen
# (GCC bug 105651); only this cross build's libstdc++ trips it.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
