// Time from process start to the main window being mapped, and the idle memory after it,
// for the real executable under an X server (start one with `Xvfb :77 &` and DISPLAY=:77).
// Event-driven: waits for the root window's MapNotify, so the measuring adds no load.
//
//   build/bench/bench_startup [runs]
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

long long rssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return -1;
}

// A window mapped and gone again before its attributes are read (a short-lived helper
// window) is no reason to stop: Xlib's default handler would end the benchmark.
int ignoreXErrors(Display *, XErrorEvent *) { return 0; }

} // namespace

int main(int argc, char **argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_startup needs an X server (DISPLAY), e.g. Xvfb :77 &\n");
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    std::vector<double> times;
    std::vector<long long> rss;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(ZAZO_RUNNER_PATH, ZAZO_RUNNER_PATH, static_cast<char *>(nullptr));
            _exit(127);
        }
        for (;;) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify) continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width >= 1000) break;
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // first loads done, idle
        rss.push_back(rssKb(pid));
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    std::sort(times.begin(), times.end());
    std::printf("window mapped after: median %.0f ms (min %.0f, max %.0f) over %d runs\n", times[times.size() / 2],
                times.front(), times.back(), runs);
    std::printf("idle memory (RSS): %lld kB max\n", *std::max_element(rss.begin(), rss.end()));
    return 0;
}
