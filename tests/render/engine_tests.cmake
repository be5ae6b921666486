# Adds a test binary for the board drawing or the solving, linked with the engine. Until the
# engine's own operations are in the tree, a small stand-in supplies the state they need.
include(${PROJECT_SOURCE_DIR}/tools/quorb-script/engine_ready.cmake)

function(quorb_engine_test name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT QUORB_ENGINE_READY)
        list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/render/standin/engine_standin.cpp)
    endif()
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/render/support/board_fixture.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE quorb_render quorb_engine quorb_resources quorb_headless
                                          GTest::gtest_main ${ARGN})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
