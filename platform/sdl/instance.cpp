// One copy per window class and display: the first copy listens on an abstract unix socket
// named after the class, the display and the user; a second copy finds the name taken, tells
// the first to come forward and steps aside.
#include <SDL.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/sdl/sdl.h"

namespace {
constexpr char INSTANCE_REQUEST[] = "activate";
constexpr Sint32 INSTANCE_WAKE_CODE = 0x51524200;

std::atomic<bool> activationRequested{false};
int instanceSocket = -1;

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

socklen_t socketAddress(std::string_view name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // Abstract namespace: a leading zero byte, and the name vanishes with the process.
    std::size_t length =
        name.size() < sizeof addr.sun_path - 1 ? name.size() : sizeof addr.sun_path - 1;
    std::memcpy(addr.sun_path + 1, name.data(), length);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

bool sameUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

void wakeEventLoop() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    wake.user.code = INSTANCE_WAKE_CODE;
    SDL_PushEvent(&wake);
}

// Runs on its own thread so that an idle game can sleep in the event wait; a request sets a flag
// and wakes that wait, and the event loop does the rest on the main thread.
void listenForCopies(int listener) {
    for (;;) {
        int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        pollfd wait{client, POLLIN, 0};
        char request[sizeof INSTANCE_REQUEST] = {};
        if (sameUser(client) && poll(&wait, 1, 1000) == 1) {
            ssize_t got = read(client, request, sizeof request - 1);
            if (got == static_cast<ssize_t>(sizeof INSTANCE_REQUEST - 1) &&
                std::memcmp(request, INSTANCE_REQUEST, sizeof INSTANCE_REQUEST - 1) == 0) {
                activationRequested = true;
                wakeEventLoop();
            }
        }
        close(client);
    }
}

bool askOtherCopy(const sockaddr_un& addr, socklen_t length) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool asked = connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0 &&
                 sameUser(fd) &&
                 write(fd, INSTANCE_REQUEST, sizeof INSTANCE_REQUEST - 1) ==
                     static_cast<ssize_t>(sizeof INSTANCE_REQUEST - 1);
    close(fd);
    return asked;
}
} // namespace

std::string instanceSocketName(std::string_view className) {
    const char* display = std::getenv("DISPLAY");
    std::string name =
        "quorb-instance/" + std::to_string(getuid()) + "/" + (display ? display : "") + "/";
    // Long class names are folded into a hash so the name always fits the socket address.
    if (name.size() + className.size() > 100) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(fnv1a(className)));
        return name + hash;
    }
    return name + std::string(className);
}

bool backendActivateOtherInstance(std::string_view className) {
    sockaddr_un addr;
    socklen_t length = socketAddress(instanceSocketName(className), addr);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0 && listen(fd, 4) == 0) {
        instanceSocket = fd;
        std::thread(listenForCopies, fd).detach();
        return false;
    }
    bool taken = errno == EADDRINUSE;
    close(fd);
    // A name held by someone who does not answer as a copy of ours does not stop us.
    return taken && askOtherCopy(addr, length);
}

bool sdlTakeActivation() {
    return activationRequested.exchange(false);
}
