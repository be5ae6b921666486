// The game in a web page: the same entry as on the desktop, and the page is told when the game
// has ended (there is no process to end), so it can say so in place of the desktop.
#include <emscripten.h>

#include "shell/quorb_main.h"

EM_JS(void, tellPageGameEnded, (int code), {
    if (Module.quorbGameEnded) Module.quorbGameEnded(code);
});

int main() {
    int code = quorbMain();
    tellPageGameEnded(code);
    return code;
}
