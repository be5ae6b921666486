// A start that fails, told to a player who started the game from the desktop's menu: nobody
// reads standard error there. Where a display answers, SDL's own message box, which needs none
// of the game; where none does, a desktop notice (notify-send, when the system has it), started
// with an argument vector so no shell reads the text.
#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/sdl/sdl.h"

namespace {
// A player at a terminal has read the line on standard error already.
bool startedFromATerminal() {
    return isatty(STDIN_FILENO) || isatty(STDERR_FILENO);
}

void notify(std::string text) {
    char program[] = "notify-send";
    char name[] = "--app-name=Quorb";
    char title[] = "Quorb";
    char* argv[] = {program, name, title, text.data(), nullptr};
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
} // namespace

void backendTellStartProblem(std::string_view text) {
    if (startedFromATerminal()) return;
    std::string message(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorb", message.c_str(), nullptr) == 0)
        return;
    notify(message);
}
