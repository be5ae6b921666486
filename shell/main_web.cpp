// The game in a web page: the same entry as on the desktop, in the folder the page keeps the
// players' files in, or the movie player when the page was opened for a movie; the page is told
// when the game has ended (there is no process to end), so it can say so in place of the desktop.
#include "shell/quorb_main.h"
#include "shell/web_movie.h"

// In the page's own script (platform/web/library_quorb.js).
extern "C" void quorbWebGameEnded(int code);

int main() {
    int code = 0;
    if (!playAskedMovie(code)) code = quorbMain();
    quorbWebGameEnded(code);
    return code;
}
