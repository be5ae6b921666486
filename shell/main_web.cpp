// The game in a web page: the same entry as on the desktop, in the folder the page keeps the
// players' files in; the page is told when the game has ended (there is no process to end), so
// it can say so in place of the desktop.
#include "shell/quorb_main.h"

// In the page's own script (platform/web/library_quorb.js).
extern "C" void quorbWebGameEnded(int code);

int main() {
    int code = quorbMain();
    quorbWebGameEnded(code);
    return code;
}
