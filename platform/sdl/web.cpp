// Opening a web address with the desktop's handler: xdg-open, started with an argument vector so
// no shell ever reads the address. The opener runs on its own; the game hears whether it could
// not be started or gave up, for a short while, and then goes on.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sdl/sdl.h"
#include "platform/web_address.h"

namespace {
// How long the game waits for the opener's word: long enough for it to find no handler, short
// enough not to matter. An opener still busy then has found a browser.
constexpr int OPENER_ANSWER_MS = 2000;

// In the watcher, a child of its own: starts xdg-open, waits for it, writes 0 (it opened the
// page) or 1 (it could not be started, or failed) into the pipe.
[[noreturn]] void watchOpener(char* const* argv, int answer) {
    pid_t opener = fork();
    if (opener == 0) {
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    bool opened = false;
    if (opener > 0) {
        while (waitpid(opener, &status, 0) < 0 && errno == EINTR) {
        }
        opened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    char word = opened ? 0 : 1;
    ssize_t written = write(answer, &word, 1);
    (void)written;
    _exit(0);
}
} // namespace

bool backendOpenUrl(std::string_view url) {
    std::string address = webAddressToOpen(url);
    if (address.empty()) return false;
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    int answer[2];
    if (pipe2(answer, O_CLOEXEC) != 0) return false;
    // Twice forked, so the watcher belongs to init and never lingers here as a zombie.
    pid_t child = fork();
    if (child < 0) {
        close(answer[0]);
        close(answer[1]);
        return false;
    }
    if (child == 0) {
        close(answer[0]);
        if (fork() == 0) watchOpener(argv, answer[1]);
        _exit(0);
    }
    close(answer[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    pollfd wait{answer[0], POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&wait, 1, OPENER_ANSWER_MS);
    } while (ready < 0 && errno == EINTR);
    char word = 0;
    bool failed = ready > 0 && read(answer[0], &word, 1) == 1 && word != 0;
    close(answer[0]);
    return !failed;
}
