# Read right after project() in the Windows build. GoogleTest is built from Debian's sources with
# the cross compiler; nlohmann-json is headers only and comes from the build machine; zlib, for the
# pictures, is Debian's mingw-w64 build of it (libz-mingw-w64-dev), found through the root path.
set(QUORB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUORB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(t gtest gtest_main gmock gmock_main)
    # GoogleTest's own code is not held to our warnings.
    target_compile_options(${t} PRIVATE -w)
    if(NOT TARGET GTest::${t}) # newer GoogleTest sources make the names themselves
        add_library(GTest::${t} ALIAS ${t})
    endif()
endforeach()

# nlohmann-json: the one header folder, copied so no other build-machine header is seen.
set(quorb_json_include ${CMAKE_BINARY_DIR}/host-include)
file(COPY /usr/include/nlohmann DESTINATION ${quorb_json_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${quorb_json_include})

# find_package finds these already made.
set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/found CACHE PATH "" FORCE)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/found CACHE PATH "" FORCE)
set(QUORB_WINDOWS ON)

# The test programs are Windows programs: their tests are listed when ctest runs them under Wine,
# not by running them on the build machine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
