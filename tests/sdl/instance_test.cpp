// One copy per folder of files on Linux, whatever the environment and however the folder is
// reached; another user's folder in /tmp neither stops the game nor gets a file of ours; lock
// files and sockets go when the copy ends, and leftovers of earlier versions are cleared.
// Each copy is a child process: a lock is held per process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/sdl.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

// Runs body in a child; its exit status (or 128 + the signal that ended it).
template <typename Body> int inChild(Body body) {
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A copy that holds the lock until told to end: a child that claims it, says so through a pipe
// and waits for the pipe to close.
struct RunningCopy {
    pid_t pid = -1;
    int control = -1;
    template <typename Setup> RunningCopy(const std::string& className, Setup setup) {
        int ready[2], hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(hold[1]);
            setup();
            char answer = backendActivateOtherInstance(className) ? 'n' : 'y';
            if (write(ready[1], &answer, 1) != 1) _exit(2);
            char c;
            while (read(hold[0], &c, 1) > 0) {
            }
            std::exit(0); // as the game ends: what it holds goes
        }
        close(ready[1]);
        close(hold[0]);
        control = hold[1];
        char answer = 0;
        claimed = read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~RunningCopy() { end(); }
    void end() {
        if (control >= 0) close(control);
        control = -1;
        if (pid > 0) waitpid(pid, nullptr, 0);
        pid = -1;
    }
    bool claimed = false;
};

// 0: the copy stepped aside after the running one was asked to come forward; 1: it runs;
// 2: it stepped aside and told of a problem; 3: it runs and told of one.
int secondCopy(const std::string& className) {
    bool handedOver = activateOtherInstance(className);
    bool problem = !instanceProblem().empty();
    return (handedOver ? 0 : 1) + (problem ? 2 : 0);
}

fs::path privateFolder(const std::string& name) {
    fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    return folder;
}

std::vector<std::string> oursIn(const fs::path& folder, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().rfind(name, 0) == 0)
            found.push_back(e.path().filename().string());
    }
    return found;
}

} // namespace

// A copy started with XDG_RUNTIME_DIR and one started without it (su, sudo -u, cron, ssh) meet
// the same lock, in either order, and the second brings the first forward.
TEST(SdlInstanceEnvironment, OneCopyWhetherOrNotTheRuntimeFolderIsSet) {
    std::string className = "Quorb environment test " + std::to_string(getpid());
    fs::path runtime = privateFolder("quorb-xdg");
    struct Case {
        const char* what;
        bool firstHasRuntime;
    };
    for (const Case& c : {Case{"first with XDG_RUNTIME_DIR, second without", true},
                          Case{"first without, second with", false}}) {
        SCOPED_TRACE(c.what);
        auto environment = [&](bool withRuntime) {
            if (withRuntime)
                setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            else
                unsetenv("XDG_RUNTIME_DIR");
        };
        RunningCopy first(className, [&] { environment(c.firstHasRuntime); });
        ASSERT_TRUE(first.claimed);
        EXPECT_EQ(inChild([&] {
                      environment(!c.firstHasRuntime);
                      return secondCopy(className);
                  }),
                  0);
        first.end();
    }
    fs::remove_all(runtime);
}

// The same folder through a bind mount is the same folder (root only: a mount namespace of the
// child's own holds the mount).
TEST(SdlInstanceEnvironment, OneCopyThroughABindMountOfTheFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "bind mounts need root";
    std::string className = "Quorb bind test " + std::to_string(getpid());
    fs::path folder = privateFolder("quorb-bound");
    fs::path mountPoint = privateFolder("quorb-mountpoint");
    RunningCopy first(className, [&] { fs::current_path(folder); });
    ASSERT_TRUE(first.claimed);
    int result = inChild([&] {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(folder.c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return 77;
        fs::current_path(mountPoint);
        return secondCopy(className);
    });
    first.end();
    fs::remove_all(folder);
    fs::remove_all(mountPoint);
    if (result == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(result, 0);
}

// A runtime folder another user made (or anyone may write in) is passed over: nothing of ours is
// made there, and the game runs. With no private folder left it says what it cannot make sure of.
TEST(SdlInstanceEnvironment, AnotherUsersFolderNeitherStopsTheGameNorGetsAFile) {
    std::string className = "Quorb hijack test " + std::to_string(getpid());
    fs::path theirs = privateFolder("quorb-theirs");
    fs::path anyones = privateFolder("quorb-open");
    fs::permissions(anyones, fs::perms::all);
    fs::path mine = privateFolder("quorb-mine");
    bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    }
    std::string name = instanceSocketName(className);
    // Another user's lock at our name, held.
    int held = ::open((theirs / (name + ".lock")).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    struct Case {
        const char* what;
        std::vector<std::string> folders;
        int expected;
    };
    std::vector<Case> cases = {
        {"only a folder anyone may write in", {anyones.string()}, 3},
        {"a folder anyone may write in, then our own", {anyones.string(), mine.string()}, 1},
    };
    if (asRoot) {
        cases.push_back({"only another user's folder", {theirs.string()}, 3});
        cases.push_back(
            {"another user's folder, then our own", {theirs.string(), mine.string()}, 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(inChild([&] {
                      sdlUseRuntimeFoldersForTests(c.folders);
                      return secondCopy(className);
                  }),
                  c.expected);
        EXPECT_EQ(oursIn(anyones, "quorb-").size(), 0u);
        EXPECT_EQ(oursIn(theirs, "quorb-").size(), 1u) << "their lock, and nothing else";
    }
    close(held);
    fs::remove_all(theirs);
    fs::remove_all(anyones);
    fs::remove_all(mine);
}

// A copy that ends takes its lock files and sockets with it; files an earlier version left
// (a lock per folder ever used) are cleared when nobody holds them, and a held one stays.
TEST(SdlInstanceEnvironment, LockFilesAreNeverLeftBehind) {
    std::string className = "Quorb stale test " + std::to_string(getpid());
    fs::path runtime = privateFolder("quorb-stale");
    std::string name = instanceSocketName(className);
    std::ofstream(runtime / "quorb-00112233445566aa.lock") << "";
    std::ofstream(runtime / "quorb-00112233445566aa.sock") << "";
    std::ofstream(runtime / "quorb-notes.txt") << "not ours to remove";
    {
        RunningCopy first(className, [&] { sdlUseRuntimeFoldersForTests({runtime.string()}); });
        ASSERT_TRUE(first.claimed);
        EXPECT_TRUE(fs::exists(runtime / (name + ".lock")));
        EXPECT_TRUE(fs::is_socket(fs::symlink_status(runtime / (name + ".sock"))));
        EXPECT_FALSE(fs::exists(runtime / "quorb-00112233445566aa.lock"));
        EXPECT_FALSE(fs::exists(runtime / "quorb-00112233445566aa.sock"));
        // A second copy of a running one removes nothing of it.
        EXPECT_EQ(inChild([&] {
                      sdlUseRuntimeFoldersForTests({runtime.string()});
                      return secondCopy(className);
                  }),
                  0);
        EXPECT_TRUE(fs::exists(runtime / (name + ".lock")));
    }
    std::vector<std::string> left = oursIn(runtime, "quorb-");
    EXPECT_EQ(left, std::vector<std::string>{"quorb-notes.txt"});
    fs::remove_all(runtime);
}
