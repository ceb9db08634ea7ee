// The critical alert: stroke text in the GLUT window until the user acknowledges it.
#include "platform/alert.h"

#include "platform/gl.h"
#include "platform/log.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// GLUT_STROKE_ROMAN draws this far below its baseline (font units).
constexpr float ROMAN_DESCENT = 33.33f;
// Keeps a short message from growing to fill a large window.
constexpr float MAX_TEXT_SCALE = 0.3f;
constexpr float MARGIN_FRACTION = 0.05f;

std::vector<std::string> alertLines;
bool acknowledged = false;
bool windowClosed = false;

std::vector<std::string> splitLines(const char *text) {
    std::vector<std::string> lines(1);
    for (const char *c = text; *c != '\0'; ++c) {
        if (*c == '\n')
            lines.emplace_back();
        else
            lines.back() += *c;
    }
    return lines;
}

float strokeLength(const std::string &line) {
    return static_cast<float>(
        glutStrokeLength(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char *>(line.c_str())));
}

void drawAlert() {
    const int width = std::max(1, glutGet(GLUT_WINDOW_WIDTH));
    const int height = std::max(1, glutGet(GLUT_WINDOW_HEIGHT));
    // Whatever state the viewer may have left must not affect the text.
    if (epoxy_gl_version() >= 20)
        glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    const float lineHeight = glutStrokeHeight(GLUT_STROKE_ROMAN);
    float widest = 0;
    for (const std::string &line : alertLines)
        widest = std::max(widest, strokeLength(line));
    const float usableWidth = width * (1 - 2 * MARGIN_FRACTION);
    const float usableHeight = height * (1 - 2 * MARGIN_FRACTION);
    float scale = std::min(MAX_TEXT_SCALE, usableHeight / (lineHeight * alertLines.size()));
    if (widest > 0)
        scale = std::min(scale, usableWidth / widest);

    glColor3f(1, 1, 1);
    glLineWidth(std::max(1.0f, scale * 8));
    const float top = (height + lineHeight * scale * alertLines.size()) / 2;
    for (size_t i = 0; i < alertLines.size(); ++i) {
        const float baseline = top - ((i + 1) * lineHeight - ROMAN_DESCENT) * scale;
        glPushMatrix();
        glTranslatef((width - strokeLength(alertLines[i]) * scale) / 2, baseline, 0);
        glScalef(scale, scale, 1);
        glutStrokeString(GLUT_STROKE_ROMAN,
                         reinterpret_cast<const unsigned char *>(alertLines[i].c_str()));
        glPopMatrix();
    }
    glutSwapBuffers();
}

void onKey(unsigned char, int, int) {
    acknowledged = true;
}
void onSpecialKey(int, int, int) {
    acknowledged = true;
}
void onMouse(int, int state, int, int) {
    if (state == GLUT_DOWN)
        acknowledged = true;
}
void onReshape(int, int) {
    glutPostRedisplay();
}
void onClose() {
    windowClosed = true;
}

// Routes the window's events to the alert alone; the viewer's own handlers
// must not run against state that was never set up.
void installAlertCallbacks() {
    glutDisplayFunc(drawAlert);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKey);
    glutSpecialFunc(onSpecialKey);
    glutMouseFunc(onMouse);
    glutCloseFunc(onClose);
    glutKeyboardUpFunc(nullptr);
    glutSpecialUpFunc(nullptr);
    glutMotionFunc(nullptr);
    glutPassiveMotionFunc(nullptr);
    glutMouseWheelFunc(nullptr);
}

void removeAlertCallbacks() {
    glutReshapeFunc(nullptr);
    glutKeyboardFunc(nullptr);
    glutSpecialFunc(nullptr);
    glutMouseFunc(nullptr);
    glutCloseFunc(nullptr);
}

} // namespace

void showCriticalAlert(const char *title, const char *message) {
    title = title != nullptr ? title : "";
    message = message != nullptr ? message : "";
    // One log line for the title and one for each line of the message.
    logMessage("%s", title);
    const std::vector<std::string> messageLines = splitLines(message);
    for (const std::string &line : messageLines) {
        if (!line.empty())
            logMessage("%s", line.c_str());
    }
    if (!glutGet(GLUT_INIT_STATE) || glutGetWindow() == 0)
        return;

    alertLines = messageLines;
    alertLines.insert(alertLines.begin(), {title, ""});
    acknowledged = false;
    windowClosed = false;

    // Closing the window must end the wait, not the process behind our back.
    const int closeAction = glutGet(GLUT_ACTION_ON_WINDOW_CLOSE);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    installAlertCallbacks();
    glutPostRedisplay();
    while (!acknowledged && !windowClosed) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!windowClosed)
        removeAlertCallbacks();
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, closeAction);
}
