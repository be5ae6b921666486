// One copy per window class and folder of files, for this user, however the folder is reached
// (a link, a bind mount) and whatever the environment says: the folder goes by its device and
// inode number, and the first copy holds a lock named after the class and that number in every
// private runtime folder the user has ($XDG_RUNTIME_DIR, /run/user/<uid>, /tmp/quorb-<uid>), so
// that a copy started without XDG_RUNTIME_DIR (su, sudo -u, cron, ssh) meets the same lock in
// /tmp as one started with it. It listens on a socket beside each lock; a second copy finds
// a lock taken, asks each of those folders' sockets to bring the first copy forward, and steps
// aside. Only folders nobody else may enter are used, so nobody else can take or plant a name;
// a folder another user made is passed over. The lock files and the socket go when the copy ends.
#include <SDL.h>

#include <dirent.h>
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
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdl.h"

namespace {
constexpr char INSTANCE_REQUEST[] = "activate";
constexpr Sint32 INSTANCE_WAKE_CODE = 0x51524200;

std::atomic<bool> activationRequested{false};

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

std::vector<std::string> testFolders;
bool testFoldersSet = false;

// The user's private runtime folders, the usual one first, each once. /tmp/quorb-<uid> is made
// when it is missing; one that another user made first is no folder of ours and is left out.
std::vector<std::string> runtimeFolders() {
    std::vector<std::string> candidates = testFolders;
    if (!testFoldersSet) {
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) candidates.push_back(runtime);
        candidates.push_back("/run/user/" + std::to_string(getuid()));
        std::string own = "/tmp/quorb-" + std::to_string(getuid());
        ::mkdir(own.c_str(), 0700);
        candidates.push_back(own);
    }
    std::vector<std::string> folders;
    for (std::string& folder : candidates) {
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        bool again = false;
        for (const std::string& f : folders)
            again = again || f == folder;
        if (!again && privateFolder(folder)) folders.push_back(folder);
    }
    return folders;
}

struct HeldLock {
    std::string path;
    int fd;
};
std::vector<HeldLock> heldLocks;
std::vector<std::string> listeningAt;

enum class LockResult { Held, Taken, Failed };

// Takes the lock file at path. A copy that ends removes its lock file while holding it, so one
// that opened the file just before may lock a file that is no longer there: it looks again.
LockResult takeLock(const std::string& path, std::vector<HeldLock>& held) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return LockResult::Failed;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            close(fd);
            return error == EWOULDBLOCK ? LockResult::Taken : LockResult::Failed;
        }
        struct stat locked, named;
        if (::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            held.push_back({path, fd});
            return LockResult::Held;
        }
        close(fd);
    }
    return LockResult::Failed;
}

// A lock file goes while it is still held, so nobody can take it in between.
void letGo(std::vector<HeldLock>& locks) {
    for (const HeldLock& lock : locks) {
        ::unlink(lock.path.c_str());
        close(lock.fd);
    }
    locks.clear();
}

void letGoOfLocks() {
    for (const std::string& socketPath : listeningAt)
        ::unlink(socketPath.c_str());
    listeningAt.clear();
    letGo(heldLocks);
}

// Earlier versions named their lock after the path and never removed it: every lock file of
// ours that nobody holds goes, with its socket.
void removeStaleLocks(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() != 27 || name.compare(0, 6, "quorb-") != 0 ||
            name.compare(22, 5, ".lock") != 0)
            continue;
        std::string path = folder + "/" + name;
        int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
            ::unlink((folder + "/" + name.substr(0, 22) + ".sock").c_str());
        }
        close(fd);
    }
    ::closedir(dir);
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
    listeningAt.push_back(socketPath);
    std::thread(listenForCopies, fd).detach();
}
} // namespace

std::string instanceSocketName(std::string_view className) {
    struct stat folder;
    if (::stat(".", &folder) != 0) return instanceName(className, "");
    char key[64];
    std::snprintf(key, sizeof key, "device %llu inode %llu",
                  static_cast<unsigned long long>(folder.st_dev),
                  static_cast<unsigned long long>(folder.st_ino));
    return instanceName(className, key);
}

void sdlUseRuntimeFoldersForTests(const std::vector<std::string>& folders) {
    testFolders = folders;
    testFoldersSet = true;
}

bool backendActivateOtherInstance(std::string_view className) {
    std::vector<std::string> folders = runtimeFolders();
    std::string name = instanceSocketName(className);
    if (folders.empty()) {
        // Nowhere to keep a lock that others cannot touch: the game runs, and says what it
        // could not make sure of.
        reportInstanceProblem("Quorb cannot make sure that it runs only once with these players' "
                              "files: there is no private folder for its lock (XDG_RUNTIME_DIR, "
                              "/run/user/" +
                              std::to_string(getuid()) + " or /tmp/quorb-" +
                              std::to_string(getuid()) +
                              " of this user). Two copies at once would lose progress.");
        return false;
    }
    bool taken = false;
    std::vector<HeldLock> mine;
    for (const std::string& folder : folders) {
        removeStaleLocks(folder);
        if (takeLock(folder + "/" + name + ".lock", mine) == LockResult::Taken) {
            taken = true;
            break;
        }
    }
    if (taken) {
        letGo(mine);
        for (const std::string& folder : folders)
            if (askOtherCopy(folder + "/" + name + ".sock")) return true;
        reportInstanceProblem("Quorb is already running with these players' files, but it did not "
                              "come forward when asked (it may be on another display, or still "
                              "starting). This copy closes, so that the two do not lose each "
                              "other's progress.");
        return true;
    }
    // Without a lock to hold (a file system without locks) the game still runs: a second copy is
    // better than none at all. What it holds it lets go of as the process ends.
    if (mine.empty()) return false;
    heldLocks.insert(heldLocks.end(), mine.begin(), mine.end());
    static bool registered = false;
    if (!registered) std::atexit(letGoOfLocks);
    registered = true;
    // A socket beside every lock, so a copy that knows only one of the folders still finds us.
    for (const HeldLock& lock : mine)
        listenForCopiesAt(lock.path.substr(0, lock.path.size() - 5) + ".sock");
    return false;
}

bool sdlTakeActivation() {
    return activationRequested.exchange(false);
}
