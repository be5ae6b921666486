// The game on the desktop: no command line, no environment; everything it needs is built in.
#include "shell/quorb_main.h"

int main() {
    return quorbMain();
}
