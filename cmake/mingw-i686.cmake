# Cross-building the 32-bit Windows program with Debian's mingw-w64. Used by `make windows`.
# QUORB_MINGW_THREADS picks the compiler's thread model:
#   win32 (the default): what the game ships with. It has one thread, and the posix model's
#     thread library would pull in system calls that Windows XP lacks (GetTickCount64), so this
#     build runs on XP SP3 and its header says so.
#   posix: for the test programs, since GoogleTest needs std::mutex, which GCC 12's win32 model
#     does not have. These need Windows Vista or later.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QUORB_MINGW_THREADS win32 CACHE STRING "mingw-w64 thread model: win32 or posix")
set(QUORB_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORB_MINGW}-gcc-${QUORB_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${QUORB_MINGW}-g++-${QUORB_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${QUORB_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUORB_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file per program: no compiler runtime DLLs to ship beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
if(QUORB_MINGW_THREADS STREQUAL "win32")
    # The headers offer nothing newer than Windows XP (5.1), and the header of the program asks
    # for that and no more.
    set(CMAKE_CXX_FLAGS_INIT "-D_WIN32_WINNT=0x0501 -DWINVER=0x0501")
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--major-os-version,5,--minor-os-version,1"
           " -Wl,--major-subsystem-version,5,--minor-subsystem-version,1")
endif()

# What the Linux build finds on the system, the Windows build brings itself.
set(CMAKE_PROJECT_Quorb_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/windows/dependencies.cmake)
