// Fatal GLUT errors and GLUT's warnings as log lines, and the process's end
// when the window system fails it.
#include "platform/window_system.h"

#include <cstdarg>
#include <cstdio>

#include <unistd.h>

#include "platform/gl.h"
#include "platform/log.h"
#include "platform/window_manager.h"

namespace {

bool opened = false;

// GLUT's printf-style message as one string, without the line feed some end with.
std::string glutMessage(const char *format, va_list arguments) {
    char message[1024];
    std::vsnprintf(message, sizeof message, format, arguments);
    std::string text = message;
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// freeglut calls this where it would print and exit(1); it must not return.
void onGlutError(const char *format, va_list arguments) {
    endWithWindowSystemFailure(glutMessage(format, arguments));
}

void onGlutWarning(const char *format, va_list arguments) {
    logMessage("GLUT: %s", glutMessage(format, arguments).c_str());
}

} // namespace

void catchWindowSystemFailures(const std::string &displayName) {
    glutInitErrorFunc(onGlutError);
    glutInitWarningFunc(onGlutWarning);
    catchDisplayFailures();
    forgetStaleWindowManager(displayName);
}

void markWindowOpen() {
    opened = true;
}

bool windowOpen() {
    return opened;
}

void endWithWindowSystemFailure(const std::string &why) {
    logMessage("%s: %s", opened ? "Lost the window" : "Cannot open the window", why.c_str());
    _exit(opened ? EXIT_WINDOW_LOST : EXIT_NO_WINDOW);
}
