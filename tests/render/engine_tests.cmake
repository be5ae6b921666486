# A test binary for the board drawing or the solving: the game's engine, drawing and resources
# on the headless backend, with the shared board fixture.
function(quorb_engine_test name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/render/support/board_fixture.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE quorb_render quorb_engine quorb_resources quorb_test_support
                                          GTest::gtest_main ${ARGN})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
