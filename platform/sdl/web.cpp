// Opening a web address with the desktop's handler: xdg-open, started with an argument vector so
// no shell ever reads the address.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sdl/sdl.h"
#include "platform/web_address.h"

void backendOpenUrl(std::string_view url) {
    std::string address = webAddressToOpen(url);
    if (address.empty()) return;
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    // Twice forked, so the opener belongs to init and never lingers here as a zombie.
    pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        if (fork() == 0) {
            int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, STDIN_FILENO);
                dup2(null, STDOUT_FILENO);
            }
            execvp(program, argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
