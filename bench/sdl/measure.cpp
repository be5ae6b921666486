// Measures a window program on the current X display: the time from exec to its first mapped
// window and to its first pixels, its peak resident memory, its CPU while idle, and the time
// from a mouse click to the changed pixels on screen. The program must show one window whose
// colour changes with every click. Usage: sdl-measure [-n RUNS] NAME:PROGRAM [ARGS...] ...
// (each program a single argument; their starts take turns).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

pid_t launch(char** argv) {
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

unsigned long pixelAt(Display* d, int x, int y) {
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
}

// CPU time of every thread of the process, in nanoseconds.
double cpuNs(pid_t pid) {
    std::string dir = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR* tasks = opendir(dir.c_str())) {
        while (dirent* t = readdir(tasks)) {
            if (t->d_name[0] == '.') continue;
            std::ifstream in(dir + "/" + t->d_name + "/schedstat");
            double ns = 0;
            in >> ns;
            total += ns;
        }
        closedir(tasks);
    }
    return total;
}

double peakMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// A program that takes SIGTERM as a request to close may take a moment; one that never looks
// (a loop that waits for input without end) is killed after two seconds.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

struct Launch {
    pid_t pid = 0;
    double mappedMs = 0;
    double paintedMs = 0;
    int centreX = 0, centreY = 0;
};

// Starts the program and waits for its first window to map and then show its pixels (the
// background of a fresh window on this server is black).
Launch start(Display* d, char** argv) {
    Launch l;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    Clock::time_point t0 = Clock::now();
    l.pid = launch(argv);
    XEvent e;
    for (;;) {
        XNextEvent(d, &e);
        if (e.type == MapNotify && !e.xmap.override_redirect) break;
    }
    l.mappedMs = msSince(t0);
    XWindowAttributes a;
    XGetWindowAttributes(d, e.xmap.window, &a);
    l.centreX = a.x + a.width / 2;
    l.centreY = a.y + a.height / 2;
    while (pixelAt(d, l.centreX, l.centreY) == 0 && msSince(t0) < 5000) {
    }
    l.paintedMs = msSince(t0);
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    return l;
}
struct Program {
    std::string name;
    std::vector<std::string> words;
    std::vector<char*> argv;
    std::vector<double> mapped, painted, peaks, clicks;
    double idlePercent = 0;
};

// "NAME:PROGRAM ARG..." into a name and an argument vector.
Program parseProgram(const char* spec) {
    Program p;
    std::string text = spec;
    std::size_t colon = text.find(':');
    p.name = text.substr(0, colon);
    std::string rest = colon == std::string::npos ? text : text.substr(colon + 1);
    std::size_t at = 0;
    while (at < rest.size()) {
        std::size_t end = rest.find(' ', at);
        if (end == std::string::npos) end = rest.size();
        if (end > at) p.words.push_back(rest.substr(at, end - at));
        at = end + 1;
    }
    return p;
}

void measureIdleAndClicks(Display* d, Program& p) {
    Launch l = start(d, p.argv.data());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    double cpu0 = cpuNs(l.pid);
    Clock::time_point idleStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    p.idlePercent = (cpuNs(l.pid) - cpu0) / 1e6 / msSince(idleStart) * 100.0;

    XTestFakeMotionEvent(d, -1, l.centreX, l.centreY, 0);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bool tap = std::getenv("QUORB_MEASURE_TAP") != nullptr;
    for (int i = 0; i < 40; ++i) {
        unsigned long before = pixelAt(d, l.centreX, l.centreY);
        Clock::time_point t0 = Clock::now();
        XTestFakeButtonEvent(d, 1, True, 0);
        // QUORB_MEASURE_TAP: a touchpad's tap, press and release at once.
        if (tap) XTestFakeButtonEvent(d, 1, False, 0);
        XFlush(d);
        // Polling gently: a client that keeps the server busy gets its whole time slice and
        // holds back the very click we are timing.
        while (pixelAt(d, l.centreX, l.centreY) == before && msSince(t0) < 1000)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        p.clicks.push_back(msSince(t0));
        if (!tap) XTestFakeButtonEvent(d, 1, False, 0);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    p.peaks.push_back(peakMiB(l.pid));
    stop(l.pid);
}
} // namespace

int main(int argc, char** argv) {
    int runs = 20;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        runs = std::atoi(argv[2]);
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: sdl-measure [-n RUNS] NAME:PROGRAM [ARGS...] ...\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "sdl-measure: no display\n");
        return 1;
    }
    std::vector<Program> programs;
    for (int i = first; i < argc; ++i)
        programs.push_back(parseProgram(argv[i]));
    for (Program& p : programs) {
        for (std::string& w : p.words)
            p.argv.push_back(w.data());
        p.argv.push_back(nullptr);
    }

    // The starts take turns, so a busy moment of the machine falls on every program alike.
    for (int i = 0; i < runs; ++i) {
        for (Program& p : programs) {
            Launch l = start(d, p.argv.data());
            p.mapped.push_back(l.mappedMs);
            p.painted.push_back(l.paintedMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            p.peaks.push_back(peakMiB(l.pid));
            stop(l.pid);
        }
    }
    for (Program& p : programs)
        measureIdleAndClicks(d, p);

    std::printf("medians of %d starts and 40 clicks each\n", runs);
    for (const Program& p : programs)
        std::printf("%-14s map %6.1f ms  first pixels %6.1f ms  peak %5.1f MiB  idle %6.3f %%  "
                    "click %5.2f ms (max %5.2f)\n",
                    p.name.c_str(), median(p.mapped), median(p.painted),
                    *std::max_element(p.peaks.begin(), p.peaks.end()), p.idlePercent,
                    median(p.clicks), *std::max_element(p.clicks.begin(), p.clicks.end()));
    XCloseDisplay(d);
    return 0;
}
