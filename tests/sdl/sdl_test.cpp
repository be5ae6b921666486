// The SDL backend's pieces that need no display: web addresses, the single-instance handshake
// between processes, sound without an audio device, and the clock.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/sdl.h"
#include "platform/web_address.h"

namespace fs = std::filesystem;

namespace {
// Runs the body in a child process and gives its exit status; sound and the instance marker are
// process-wide, so each case gets a fresh process.
template <typename Body> int inChild(Body body) {
    // The child starts as a copy of the test process, so what body changes there (environment,
    // working folder, sound device) never reaches the parent or the next case.
    pid_t child = fork();
    // Uses _exit, not exit, so the child neither runs the test program's exit handlers nor flushes
    // output buffers copied from the parent. Only the low 8 bits reach the parent, so body must
    // return 0 to 255.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // A crash is told apart from the small results the tests expect: a child ended by signal 11
    // gives 128 + 11 = 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string readFile(const std::filesystem::path& path) {
    // A file that does not exist yet gives an empty string rather than an error; the polling loop
    // below relies on that.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(SdlWeb, OpensOnlyWebAddresses) {
    struct Case {
        const char* address;
        const char* opened; // "" when refused
    } cases[] = {
        {"http://www.example.com/index.htm", "http://www.example.com/index.htm"},
        {"HTTPS://example.com", "HTTPS://example.com"},
        {"https://example.com:8080/a?b=1&c=2#top", "https://example.com:8080/a?b=1&c=2#top"},
        {"www.example.com/help.htm", "http://www.example.com/help.htm"},
        {"localhost/contests.htm", "http://localhost/contests.htm"},
        {"", ""},
        {"-h", ""},
        {"--help", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"mailto:someone@example.com", ""},
        {"ftp://example.com/", ""},
        {"http://", ""},
        {"http://-example.com/", ""},
        {"http://example.com/a b", ""},
        {"http://example.com/\"quoted\"", ""},
        {"http://example.com/`id`", ""},
        {"http://example.com/\n", ""},
        {"index.htm", ""},
        {"www.example.com", ""},
        {"example.com?x=/y", ""},
        {"example.com:99999999/", ""},
        {"/etc/passwd", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(webAddressToOpen(c.address), c.opened) << c.address;
    // Each character here is allowed, so only the length, 19 + 5000 = 5019, can be the reason to
    // refuse it.
    EXPECT_EQ(webAddressToOpen("http://example.com/" + std::string(5000, 'a')), "");
}

TEST(SdlWeb, HandsTheAddressToXdgOpenAsOneArgument) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("quorb-web-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path log = dir / "args";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >>'" << log.string()
               << "'\nprintf 'end\\n' >>'" << log.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes in front of the old PATH so that a lookup finds this script before any
    // xdg-open the machine has.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // Neither of these two may reach the script: its lines would make the log differ from both
    // orders accepted below.
    backendOpenUrl("file:///etc/passwd");
    backendOpenUrl("-h");
    // Holds characters a shell would act on (&, $, brackets, semicolon, quotes); they must arrive
    // unchanged.
    backendOpenUrl("https://example.com/a?b=1&c=$(touch%20x);d='e'");
    backendOpenUrl("www.example.com/index.htm");
    std::string got;
    // The openers run on their own after the calls return, so the log may be missing or half
    // written at first. Waits up to 500 times 10 ms, about 5 seconds, and then lets the comparison
    // fail with what was read.
    for (int i = 0; i < 500; ++i) {
        got = readFile(log);
        std::size_t ends = 0;
        for (std::size_t at = got.find("end\n"); at != std::string::npos;
             at = got.find("end\n", at + 1))
            ++ends;
        if (ends >= 2) break;
        usleep(10000);
    }
    // The environment belongs to the whole process, so later tests would otherwise still find the
    // script's folder first.
    setenv("PATH", oldPath.c_str(), 1);
    // Two openers ran at the same time, so their lines may come in either order.
    std::string first = "https://example.com/a?b=1&c=$(touch%20x);d='e'\nend\n";
    std::string second = "http://www.example.com/index.htm\nend\n";
    EXPECT_TRUE(got == first + second || got == second + first) << got;
    EXPECT_FALSE(fs::exists(dir / "x"));
    fs::remove_all(dir);
}

// The game hears when the desktop has no web handler, or the handler gives up, so it can show
// the player the address instead.
TEST(SdlWeb, TellsWhenThePageCouldNotBeOpened) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("quorb-web-fail-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    struct Case {
        const char* opener; // the xdg-open script's body; null: there is none
        bool opened;
    };
    // The last case names sleep by its full path because PATH holds nothing but the test folder;
    // exec puts it in the shell's place, so the opener itself stays busy for 5 seconds.
    const Case cases[] = {
        {nullptr, false},
        {"exit 3", false},
        {"exit 0", true},
        {"exec /bin/sleep 5", true}, // still busy: it found a browser
    };
    for (const Case& c : cases) {
        // Clears the script of the case before, so that a case without an opener really has none;
        // removing a file that is not there is no error.
        fs::remove(dir / "xdg-open");
        if (c.opener) {
            std::ofstream script(dir / "xdg-open");
            script << "#!/bin/sh\n" << c.opener << "\n";
        }
        if (c.opener) fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        setenv("PATH", dir.c_str(), 1); // nothing else: no xdg-open of the machine's own
        EXPECT_EQ(backendOpenUrl("www.example.com/index.htm"), c.opened)
            << (c.opener ? c.opener : "no xdg-open");
        setenv("PATH", oldPath.c_str(), 1);
    }
    // A refused address is reported like a missing opener, with false.
    EXPECT_FALSE(backendOpenUrl("file:///etc/passwd"));
    fs::remove_all(dir);
}

TEST(SdlInstance, SecondCopyAsksTheFirstToComeForward) {
    std::string className = "Quorb test " + std::to_string(getpid());
    // False means that no other copy was found and that this process now holds the claim. It must
    // come first: the children below are measured against it.
    ASSERT_FALSE(backendActivateOtherInstance(className));
    // The child is forked after the claim and inherits the parent's state, yet it must count as
    // another copy. Exit status 0 means it found the first one.
    EXPECT_EQ(inChild([&] { return backendActivateOtherInstance(className) ? 0 : 1; }), 0);
    EXPECT_EQ(inChild([&] { return backendActivateOtherInstance(className + " other") ? 0 : 1; }),
              1);

    // The child has already ended here, so its request must outlive it and come out of the
    // ordinary input queue. Other events may come along with it, so the queue is drained and the
    // flag, once set, stays set.
    bool activated = false;
    for (int i = 0; i < 500 && !activated; ++i) {
        InputEvent e;
        while (backendPollInput(e))
            activated = activated || e.kind == InputKind::Activate;
        if (!activated) usleep(10000);
    }
    EXPECT_TRUE(activated);
}

TEST(SdlInstance, OneCopyPerFolderWhateverTheDisplayIsCalled) {
    std::string className = "Quorb folder test " + std::to_string(getpid());
    fs::path other = fs::temp_directory_path() / ("quorb-instance-" + std::to_string(getpid()));
    fs::create_directories(other);
    // The parent holds the claim from its own working folder for the whole test; each child
    // differs from it only in DISPLAY or in folder.
    ASSERT_FALSE(backendActivateOtherInstance(className));
    struct Case {
        const char* display; // what DISPLAY says in the second copy
        bool inOtherFolder;
        int expected; // 0 steps aside, 1 runs
    };
    const Case cases[] = {{":96", false, 0},
                          {":96.0", false, 0},
                          {"localhost:96.0", false, 0},
                          {nullptr, false, 0},
                          {":96", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display ? c.display : "(none)") +
                     (c.inOtherFolder ? " elsewhere" : ""));
        // Both settings are changed in the child alone, so the parent stays in its folder and each
        // case starts from the same state.
        EXPECT_EQ(inChild([&] {
                      if (c.display)
                          setenv("DISPLAY", c.display, 1);
                      else
                          unsetenv("DISPLAY");
                      if (c.inOtherFolder) fs::current_path(other);
                      return backendActivateOtherInstance(className) ? 0 : 1;
                  }),
                  c.expected);
    }
    // The same folder reached through a link is the same folder.
    fs::path link = other / "here";
    fs::create_directory_symlink(fs::current_path(), link);
    EXPECT_EQ(inChild([&] {
                  fs::current_path(link);
                  return backendActivateOtherInstance(className) ? 0 : 1;
              }),
              0);
    // Removes the link itself and does not follow it, so the working folder it points to keeps its
    // files.
    fs::remove_all(other);
}

TEST(SdlInstance, TheLockIsTheUsersAlone) {
    // Held in the user's runtime folder, where nobody else may make or take a name; a runtime
    // folder that others may write in is not used for it.
    namespace fs = std::filesystem;
    std::string className = "Quorb lock test " + std::to_string(getpid());
    // Worked out in the parent, with the same class name and working folder as the child that
    // makes the files.
    std::string name = instanceSocketName(className);
    struct Case {
        const char* what;
        fs::perms mode;
        bool lockThere;
    };
    const Case cases[] = {{"a private runtime folder", fs::perms::owner_all, true},
                          {"a runtime folder anyone may write in", fs::perms::all, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path folder = fs::temp_directory_path() / ("quorb-runtime-" + std::to_string(getpid()));
        fs::create_directory(folder);
        // Set explicitly because the mode given at creation is cut down by the umask, which would
        // normally take away the write permission for others that the second case needs.
        fs::permissions(folder, c.mode);
        // Here 0 means the copy runs, the reverse of the tests above. The child leaves through
        // _exit, which skips the clean-up of a normal exit, so its lock file and socket are still
        // there for the parent to look at.
        EXPECT_EQ(inChild([&] {
                      setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
                      return backendActivateOtherInstance(className) ? 1 : 0;
                  }),
                  0)
            << "the first copy runs";
        EXPECT_EQ(fs::exists(folder / (name + ".lock")), c.lockThere);
        if (c.lockThere) {
            EXPECT_EQ(fs::status(folder / (name + ".lock")).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
            // Looks at the name itself without following links, so a link to a socket would not
            // pass.
            EXPECT_TRUE(fs::is_socket(fs::symlink_status(folder / (name + ".sock"))));
        }
        fs::remove_all(folder);
    }
    EXPECT_NE(instanceSocketName(className), instanceSocketName(className + "R"));
    // A Linux socket address has room for 108 bytes of path including the closing zero, so 107
    // characters is the longest that fits.
    EXPECT_LE((fs::temp_directory_path() / ("quorb-runtime-" + std::to_string(getpid())) /
               (name + ".sock"))
                  .string()
                  .size(),
              107u);
}

TEST(SdlSound, PlaysOrStaysSilentButNeverFails) {
    // 0.1 s of a 440 Hz square wave, 16-bit mono at 22050 Hz.
    std::vector<unsigned char> wav = {'R', 'I', 'F',  'F',  0,   0,   0,    0,    'W',  'A', 'V',
                                      'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,    1,   0,
                                      1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC, 0,    0,   2,
                                      0,   16,  0,    'd',  'a', 't', 'a',  0x9C, 0x11, 0,   0};
    // The sign flips every 25 samples, so one wave takes 50, and 2205 samples at 22050 a second
    // last 0.1 s.
    for (int i = 0; i < 2205; ++i) {
        int v = (i / 25) % 2 ? 8000 : -8000;
        // Samples are stored low byte first: 8000 is 0x1F40 and goes in as 40 1F, -8000 is 0xE0C0
        // and goes in as C0 E0.
        wav.push_back(static_cast<unsigned char>(v & 0xFF));
        wav.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    }
    std::vector<unsigned char> junk(300, 0xA5);
    // With a device, the sound plays out and the device rests again; a new sound wakes it.
    int rested = inChild([&] {
        // Must be set before the first sound, as SDL reads it when audio starts; the dummy driver
        // needs no hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backendPlaySound("IDS_CLICK", wav.data(), wav.size());
        if (sdlAudioTimeLeft() == 0) return 1;
        for (int i = 0; i < 500 && sdlAudioTimeLeft() != 0; ++i)
            backendSleep(10);
        if (sdlAudioTimeLeft() != 0) return 2;
        backendPlaySound("IDS_CLICK", wav.data(), wav.size());
        return sdlAudioTimeLeft() != 0 ? 0 : 3;
    });
    EXPECT_EQ(rested, 0);
    // The second name makes opening the device fail. In both cases the child only has to reach its
    // return; a crash would come back as 128 or more.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        int status = inChild([&] {
            setenv("SDL_AUDIODRIVER", driver, 1);
            backendPlaySound("IDS_CLICK", wav.data(), wav.size());
            backendPlaySound("IDS_CLICK", wav.data(), wav.size()); // cuts off the first
            backendPlaySound("junk", junk.data(), junk.size());
            backendPlaySound("none", nullptr, 0);
            // Leaves the audio thread time to work on what was queued before the process ends.
            backendSleep(50);
            return 0;
        });
        EXPECT_EQ(status, 0) << driver;
    }
}

TEST(SdlSound, ASoundWaitsAtMostOneShortBufferToBeHeard) {
    // The click must sound within 50 ms of the click: whatever buffer the driver gave us, a new
    // sound waits for no more than one of it (the disk driver writes what a sound card plays).
    std::vector<unsigned char> wav = {'R', 'I', 'F',  'F',  0,   0,   0,    0,    'W', 'A', 'V',
                                      'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                      1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC, 0,   0,   2,
                                      0,   16,  0,    'd',  'a', 't', 'a',  0x10, 0,   0,   0};
    wav.resize(wav.size() + 16, 0x20);
    std::string out = testing::TempDir() + "quorb-disk-audio.raw";
    for (const char* driver : {"dummy", "disk"}) {
        int delay = inChild([&] {
            setenv("SDL_AUDIODRIVER", driver, 1);
            // Tells SDL's disk driver where to write; the dummy driver ignores it.
            setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
            backendPlaySound("IDS_CLICK", wav.data(), wav.size());
            std::uint32_t ms = sdlAudioDelayMs();
            // Fits the delay into an exit status: without the cap, 300 ms would wrap to 300 - 256
            // = 44 and pass the limit of 50. A delay of 0 comes back as 255, so it fails that
            // limit too.
            return ms == 0 ? 255 : static_cast<int>(std::min<std::uint32_t>(ms, 254));
        });
        EXPECT_LE(delay, 50) << driver;
        EXPECT_GT(delay, 0) << driver << ": no device opened";
    }
    std::remove(out.c_str());
}

TEST(SdlClock, TellsUtcTime) {
    std::time_t before = std::time(nullptr);
    SystemTime t = backendSystemTime();
    std::tm utc{};
    // Taken as UTC, since local time can be in another month or year around midnight.
    gmtime_r(&before, &utc);
    // The C library counts years from 1900 and months from 0.
    EXPECT_EQ(t.year, utc.tm_year + 1900);
    EXPECT_EQ(t.month, utc.tm_mon + 1);
    EXPECT_GE(t.milliseconds, 0);
    EXPECT_LT(t.milliseconds, 1000);
    std::uint32_t start = backendTickCount();
    backendSleep(20);
    EXPECT_GE(backendTickCount() - start, 20u);
}
