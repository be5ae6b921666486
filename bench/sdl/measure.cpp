// Screen-side measurements of a window program on the current X display, for measure.sh:
//   sdl-measure start [-c CPU] PROGRAM [ARGS...]
//       starts the program (pinned to the CPU when given), waits for its first window and prints
//       "MAP_MS FIRST_MS COMPLETE_MS PEAK_MIB": exec to the window mapped, to the first pixels the
//       program drew in it, to its first complete picture (the one it settles on), and its peak
//       resident memory; then ends it.
//   sdl-measure clicks [-t] X,Y[:WX,WY] ...
//       clicks each screen point in turn and prints, one line each, the milliseconds from the
//       button press to the first change of the pixels around the point (or around WX,WY); a
//       program that answers only the release of a held click is timed from the release. -t
//       sends taps (press and release at once, as a touchpad does) instead of held clicks.
//   sdl-measure idle PID SECONDS
//       prints the CPU the process and all its threads used over that time, in % of a core.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

void pause(int microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

pid_t launch(char** argv, int cpu) {
    pid_t pid = fork();
    if (pid == 0) {
        if (cpu >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

// The screen's pixels in the rectangle, as the server has them.
std::vector<unsigned long> grab(Display* d, int x, int y, int width, int height) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            pixels.push_back(XGetPixel(image, col, row) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

std::size_t differences(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    if (a.size() != b.size()) return a.size() > b.size() ? a.size() : b.size();
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

double peakMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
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

// A program that takes SIGTERM as a request to close may take a moment; one that does not is
// killed after two seconds.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        pause(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// The window's picture is taken every few hundred microseconds for 1.5 s after it maps; its
// first complete picture is the first one that differs from the settled picture in no more
// than a blinking caret's worth of pixels.
int measureStart(int argc, char** argv) {
    int cpu = -1;
    int first = 0;
    if (argc > 1 && std::strcmp(argv[0], "-c") == 0) {
        cpu = std::atoi(argv[1]);
        first = 2;
    }
    if (first >= argc) return 2;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    Clock::time_point t0 = Clock::now();
    pid_t pid = launch(argv + first, cpu);
    // A program that ends, or shows nothing for ten seconds, has no start to measure.
    XEvent e;
    for (;;) {
        while (!XPending(d)) {
            int status = 0;
            bool ended = waitpid(pid, &status, WNOHANG) == pid;
            if (ended || msSince(t0) > 10000) {
                std::fprintf(stderr, "sdl-measure: %s showed no window\n", argv[first]);
                if (!ended) stop(pid);
                return 1;
            }
            pause(200);
        }
        XNextEvent(d, &e);
        if (e.type == MapNotify && !e.xmap.override_redirect) break;
    }
    double mapped = msSince(t0);
    XWindowAttributes a;
    XGetWindowAttributes(d, e.xmap.window, &a);
    int screenW = DisplayWidth(d, DefaultScreen(d)), screenH = DisplayHeight(d, DefaultScreen(d));
    int x = a.x < 0 ? 0 : a.x, y = a.y < 0 ? 0 : a.y;
    int width = x + a.width > screenW ? screenW - x : a.width;
    int height = y + a.height > screenH ? screenH - y : a.height;

    struct Picture {
        double at;
        std::vector<unsigned long> pixels;
    };
    std::vector<Picture> pictures;
    while (msSince(t0) < mapped + 1500) {
        std::vector<unsigned long> now = grab(d, x, y, width, height);
        double at = msSince(t0);
        if (pictures.empty() || differences(pictures.back().pixels, now) != 0)
            pictures.push_back({at, std::move(now)});
        pause(250);
    }
    // SDL_MEASURE_TRACE: the pictures seen, when, and how far each is from the last one.
    if (std::getenv("SDL_MEASURE_TRACE"))
        for (const Picture& p : pictures)
            std::fprintf(stderr, "%8.1f ms  %zu pixels differ\n", p.at,
                         differences(p.pixels, pictures.back().pixels));
    // SDL_MEASURE_DUMP=DIR: each picture as a PPM file there, to look at.
    if (const char* dir = std::getenv("SDL_MEASURE_DUMP"))
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            std::ofstream out(std::string(dir) + "/start-" + std::to_string(i) + ".ppm",
                              std::ios::binary);
            out << "P6\n" << width << " " << height << "\n255\n";
            for (unsigned long p : pictures[i].pixels) {
                char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                               static_cast<char>(p)};
                out.write(rgb, 3);
            }
        }
    double frame = pictures.back().at;
    for (const Picture& p : pictures)
        if (differences(p.pixels, pictures.back().pixels) <= 40) {
            frame = p.at;
            break;
        }
    // The first picture the program drew: the middle of a fresh window is black until then.
    double firstPixels = frame;
    for (const Picture& p : pictures)
        if (p.pixels[static_cast<std::size_t>(height / 2) * width + width / 2] != 0) {
            firstPixels = p.at;
            break;
        }
    std::printf("%.1f %.1f %.1f %.1f\n", mapped, firstPixels, frame, peakMiB(pid));
    stop(pid);
    XCloseDisplay(d);
    return 0;
}

int measureClicks(int argc, char** argv) {
    bool tap = false;
    int first = 0;
    if (argc > 0 && std::strcmp(argv[0], "-t") == 0) {
        tap = true;
        first = 1;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    for (int i = first; i < argc; ++i) {
        int wx = 0, wy = 0;
        int x = 0, y = 0;
        int n = std::sscanf(argv[i], "%d,%d:%d,%d", &x, &y, &wx, &wy);
        if (n != 2 && n != 4) return 2;
        if (n == 2) wx = x, wy = y;
        XTestFakeMotionEvent(d, -1, x, y, 0);
        XSync(d, False);
        pause(40000);
        std::vector<unsigned long> before = grab(d, wx - 2, wy - 2, 5, 5);
        // Polling gently: a client that keeps the server busy gets its whole time slice and
        // holds back the very click being timed.
        auto waitForChange = [&](Clock::time_point t0, double limitMs) {
            while (differences(grab(d, wx - 2, wy - 2, 5, 5), before) == 0) {
                if (msSince(t0) >= limitMs) return false;
                pause(50);
            }
            return true;
        };
        Clock::time_point t0 = Clock::now();
        XTestFakeButtonEvent(d, 1, True, 0);
        if (tap) XTestFakeButtonEvent(d, 1, False, 0);
        XFlush(d);
        // A held click: a program that answers the press is timed from the press, one that
        // answers the release (as a button does) from the release, after 80 ms down.
        bool shown = waitForChange(t0, tap ? 2000 : 80);
        if (!tap && !shown) {
            t0 = Clock::now();
            XTestFakeButtonEvent(d, 1, False, 0);
            XFlush(d);
            shown = waitForChange(t0, 2000);
        } else if (!tap) {
            XTestFakeButtonEvent(d, 1, False, 0);
        }
        std::printf("%.2f\n", msSince(t0));
        std::fflush(stdout);
        XSync(d, False);
        pause(250000); // the program's answer (an animation, a sound) runs out
    }
    XCloseDisplay(d);
    return 0;
}

int measureIdle(int argc, char** argv) {
    if (argc < 2) return 2;
    pid_t pid = std::atoi(argv[0]);
    double seconds = std::atof(argv[1]);
    double cpu0 = cpuNs(pid);
    Clock::time_point t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    std::printf("%.3f\n", (cpuNs(pid) - cpu0) / 1e6 / msSince(t0) * 100.0);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "start") == 0) return measureStart(argc - 2, argv + 2);
    if (argc >= 3 && std::strcmp(argv[1], "clicks") == 0) return measureClicks(argc - 2, argv + 2);
    if (argc >= 3 && std::strcmp(argv[1], "idle") == 0) return measureIdle(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: sdl-measure start [-c CPU] PROGRAM [ARGS...]\n"
                         "       sdl-measure clicks [-t] X,Y ...\n"
                         "       sdl-measure idle PID SECONDS\n");
    return 2;
}
