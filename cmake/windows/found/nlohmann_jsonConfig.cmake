# The Windows build made this target itself (cmake/windows/dependencies.cmake).
set(nlohmann_json_FOUND TRUE)
