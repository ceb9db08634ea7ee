// Preloaded into a program by bench_startup: writes when the program's
// start-up reaches each GLUT step, and ends the process once its first frame
// is swapped. Each line of the file that BENCH_STARTUP_LOG names is a step
// and its CLOCK_MONOTONIC time in nanoseconds.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void mark(const char *step) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char *path = std::getenv("BENCH_STARTUP_LOG");
    if (path == nullptr) {
        return;
    }
    char line[96];
    const int length =
        std::snprintf(line, sizeof line, "%s %lld\n", step,
                      static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = write(fd, line, static_cast<size_t>(length));
        close(fd);
    }
}

template <typename Function> Function next(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Runs once every library is loaded, before the program's own initialisers.
__attribute__((constructor)) void loaded() {
    mark("loaded");
}

} // namespace

extern "C" {

void glutInit(int *argc, char **argv) {
    mark("glutInit");
    next<void (*)(int *, char **)>("glutInit")(argc, argv);
}

int glutCreateWindow(const char *title) {
    mark("window");
    const int window = next<int (*)(const char *)>("glutCreateWindow")(title);
    mark("windowCreated");
    return window;
}

void glutMainLoop() {
    mark("mainLoop");
    next<void (*)()>("glutMainLoop")();
}

// The first frame counts once the X server has it.
void glXSwapBuffers(Display *display, GLXDrawable drawable) {
    next<void (*)(Display *, GLXDrawable)>("glXSwapBuffers")(display, drawable);
    XSync(display, False);
    mark("swapped");
    _exit(0);
}
}
