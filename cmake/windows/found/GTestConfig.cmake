# The Windows build made GoogleTest's targets itself (cmake/windows/dependencies.cmake).
set(GTest_FOUND TRUE)
