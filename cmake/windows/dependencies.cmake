# Read right after project() in the Windows build. GoogleTest is built from Debian's sources with
# the cross compiler; nlohmann-json is headers only and comes from the build machine; zlib, for the
# pictures, is Debian's mingw-w64 build of it (libz-mingw-w64-dev), found through the root path.
# find_package(GTest) then finds the GoogleTest made here, through CMake's own redirection for a
# dependency built from source.
include(FetchContent)
set(QUORB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
FetchContent_Declare(GTest SOURCE_DIR ${QUORB_GTEST_SOURCE} OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(GTest)
# Built only for the test programs that link it: the game's own build (win32 threads) has no
# std::mutex for it.
set_property(DIRECTORY ${gtest_SOURCE_DIR} PROPERTY EXCLUDE_FROM_ALL TRUE)
foreach(t gtest gtest_main gmock gmock_main)
    # GoogleTest's own code is not held to our warnings.
    target_compile_options(${t} PRIVATE -w)
    if(NOT TARGET GTest::${t}) # newer GoogleTest sources make the names themselves
        add_library(GTest::${t} ALIAS ${t})
    endif()
endforeach()

# nlohmann-json: its header folder and its own package files, copied into a folder of their own
# so that no other build-machine header is seen, and found there by the cross build's search.
set(quorb_host_root ${CMAKE_BINARY_DIR}/host-root)
file(COPY /usr/include/nlohmann DESTINATION ${quorb_host_root}/include)
file(COPY /usr/share/cmake/nlohmann_json DESTINATION ${quorb_host_root}/share/cmake)
list(APPEND CMAKE_FIND_ROOT_PATH ${quorb_host_root})
set(QUORB_WINDOWS ON)

# The test programs are Windows programs: their tests are listed when ctest runs them under Wine,
# not by running them on the build machine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
