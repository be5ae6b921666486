// Records what an X screen really shows in a rectangle, as fast as the server hands it out: every
// picture that differs from the one before is kept, with the time it was seen. The real-window
// frame tests read the recording to check that every frame of an animation reached the screen.
//   quorb-frame-grab OUT X Y WIDTH HEIGHT STOPFILE
// Records until STOPFILE exists (or 60 s pass). OUT: "QFRM", width, height (32-bit little-endian
// words), then per frame a 64-bit microsecond time and width x height pixels of 0x00RRGGBB.
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {
bool exists(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0;
}

void put32(std::FILE* f, std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s OUT X Y WIDTH HEIGHT STOPFILE\n", argv[0]);
        return 2;
    }
    int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    const char* stop = argv[6];
    if (width <= 0 || height <= 0) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    int screen = DefaultScreen(display);
    Window root = RootWindow(display, screen);
    if (!XShmQueryExtension(display)) {
        std::fprintf(stderr, "the X server has no shared-memory images\n");
        return 1;
    }
    XShmSegmentInfo shm{};
    XImage* image =
        XShmCreateImage(display, DefaultVisual(display, screen),
                        static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                        &shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image || image->bits_per_pixel != 32) {
        std::fprintf(stderr, "the screen is not 32 bits a pixel\n");
        return 1;
    }
    shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height,
                       IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    XShmAttach(display, &shm);
    XSync(display, False);
    shmctl(shm.shmid, IPC_RMID, nullptr); // goes when both sides let go

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    std::fwrite("QFRM", 1, 4, out);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));

    std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint32_t> last(count, 0xFFFFFFFFu), now(count);
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    for (;;) {
        auto t = std::chrono::steady_clock::now() - start;
        if (std::chrono::duration_cast<std::chrono::seconds>(t).count() >= 60) break;
        if (exists(stop)) break;
        if (!XShmGetImage(display, root, image, x, y, AllPlanes)) break;
        for (int row = 0; row < height; ++row)
            std::memcpy(&now[static_cast<std::size_t>(row) * width],
                        image->data + static_cast<std::size_t>(row) * image->bytes_per_line,
                        static_cast<std::size_t>(width) * 4);
        for (auto& p : now)
            p &= 0x00FFFFFFu;
        if (now == last) continue;
        last = now;
        auto us = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(t).count());
        for (int k = 0; k < 8; ++k)
            std::fputc(static_cast<int>((us >> (8 * k)) & 0xFF), out);
        std::fwrite(now.data(), 4, count, out);
        // Whole pictures only reach the file, so a test can wait for the first one.
        std::fflush(out);
        ++frames;
    }
    std::fclose(out);
    XShmDetach(display, &shm);
    shmdt(shm.shmaddr);
    XCloseDisplay(display);
    std::printf("%d frames\n", frames);
    return 0;
}
