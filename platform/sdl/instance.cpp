// One copy per window class and folder of files, for this user: the first copy holds a lock on a
// file in the user's own runtime folder, named after the class and the real path of the working
// folder, and listens on a socket beside it; a second copy finds the lock taken, tells the first
// to come forward and steps aside. Nobody else can write in that folder, so nobody else can take
// the lock or the socket's name, and the name of the display plays no part.
#include <SDL.h>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
int instanceLock = -1;

// False when the path does not fit a socket address.
bool socketAddress(const std::string& path, sockaddr_un& addr, socklen_t& length) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.data(), path.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

// A folder of ours alone: a real folder (not a link), owned by us, that nobody else may enter.
bool privateFolder(const std::string& folder) {
    struct stat info;
    return !folder.empty() && folder[0] == '/' && ::lstat(folder.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

// The user's runtime folder, or a private folder of ours in /tmp when there is none.
std::string runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && privateFolder(runtime)) return runtime;
    std::string own = "/tmp/quorb-" + std::to_string(getuid());
    ::mkdir(own.c_str(), 0700);
    return privateFolder(own) ? own : std::string();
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

bool askOtherCopy(const std::string& socketPath) {
    sockaddr_un addr;
    socklen_t length = 0;
    if (!socketAddress(socketPath, addr, length)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool asked = connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0 &&
                 sameUser(fd) &&
                 write(fd, INSTANCE_REQUEST, sizeof INSTANCE_REQUEST - 1) ==
                     static_cast<ssize_t>(sizeof INSTANCE_REQUEST - 1);
    close(fd);
    return asked;
}

// The holder of the lock owns the socket's name: whatever is there was left by a copy that ended.
void listenForCopiesAt(const std::string& socketPath) {
    sockaddr_un addr;
    socklen_t length = 0;
    if (!socketAddress(socketPath, addr, length)) return;
    ::unlink(socketPath.c_str());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), length) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return;
    }
    instanceSocket = fd;
    std::thread(listenForCopies, fd).detach();
}
} // namespace

std::string instanceSocketName(std::string_view className) {
    char folder[PATH_MAX];
    return instanceName(className, ::realpath(".", folder) ? folder : "");
}

bool backendActivateOtherInstance(std::string_view className) {
    std::string folder = runtimeFolder();
    std::string name = instanceSocketName(className);
    int fd = -1;
    if (!folder.empty()) {
        fd = ::open((folder + "/" + name + ".lock").c_str(),
                    O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } else {
        // No private folder anywhere: the lock goes on the working folder itself, which the
        // player's own folder of files keeps from other users.
        fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    // Without a lock to hold the game still runs: a second copy is better than none at all.
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        if (!folder.empty()) askOtherCopy(folder + "/" + name + ".sock");
        return true;
    }
    // Held for the life of the process; the system lets go of it however the process ends.
    instanceLock = fd;
    if (!folder.empty()) listenForCopiesAt(folder + "/" + name + ".sock");
    return false;
}

bool sdlTakeActivation() {
    return activationRequested.exchange(false);
}
