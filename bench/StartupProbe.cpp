// Starts a program under the current X display and reports, per run, the wall time from exec
// until its top-level window first holds a drawn image (more than one colour), and the peak
// resident memory of the process (from wait4) when it is ended right after that.
// With --exit-at-first-put HOOK, the program runs with HOOK preloaded (FirstPutExit.cpp), ends
// itself at its first image put, and the time is taken to its exit: no frame detector involved.
//
// Usage: ringolo_startup_probe [--exit-at-first-put HOOK] RUNS PROGRAM-A PROGRAM-B
// Runs A and B alternately, RUNS times each, so drift of the machine hits both alike.
// Prints one line per run: "<program> <milliseconds> <peak-KiB>".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int ignoreXErrors(Display*, XErrorEvent*) { return 0; } // windows come and go while we look

std::optional<pid_t> windowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success || data == nullptr)
        return std::nullopt;
    std::optional<pid_t> pid;
    if (count == 1 && format == 32)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    return pid;
}

bool holdsADrawnImage(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < attributes.height && !varied; y += 2)
        for (int x = 0; x < attributes.width && !varied; x += 2)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

std::optional<Window> drawnWindowOf(Display* display, pid_t pid, Atom pidAtom)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i)
        if (windowPid(display, children[i], pidAtom) == pid &&
            holdsADrawnImage(display, children[i]))
            found = children[i];
    if (children)
        XFree(children);
    return found;
}

struct Run {
    double milliseconds;
    long peakKiB;
};

std::optional<Run> measureToExit(const char* program, const char* hook)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("LD_PRELOAD", hook, 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return Run{elapsed, usage.ru_maxrss};
}

std::optional<Run> measure(Display* display, const char* program)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<double> shown;
    while (!shown && Clock::now() - start < std::chrono::seconds(20)) {
        if (drawnWindowOf(display, pid, pidAtom))
            shown = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!shown)
        return std::nullopt;
    return Run{*shown, usage.ru_maxrss};
}

} // namespace

int main(int argc, char** argv)
{
    const char* hook = nullptr;
    if (argc == 6 && std::string(argv[1]) == "--exit-at-first-put") {
        hook = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s [--exit-at-first-put HOOK] RUNS PROGRAM-A PROGRAM-B\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    for (int i = 0; i < runs; ++i) {
        for (const char* program : {argv[2], argv[3]}) {
            const auto run = hook ? measureToExit(program, hook) : measure(display, program);
            if (!run) {
                std::fprintf(stderr, "%s drew no frame\n", program);
                return 1;
            }
            std::printf("%s %.3f %ld\n", program, run->milliseconds, run->peakKiB);
            std::fflush(stdout);
        }
    }
    XCloseDisplay(display);
    return 0;
}
