// The e2e session: its Xvfb, the viewer, xdotool input, xwd captures and the viewer's log.
#include "tests/e2e/harness.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/window.h"
#include "platform/png_write.h"
#include "tests/e2e/x_client.h"
#include "tests/e2e/xwd.h"

namespace e2e {

namespace {

// A capture counts as changed when more pixels than this differ: the two
// light markers alone move a few dozen.
constexpr int CHANGED_PIXELS = 8;
// -displayfd is handed this descriptor number in Xvfb.
constexpr int DISPLAY_FD = 3;

std::string readFile(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void unsetVariable(std::vector<std::string> &environment, const std::string &name) {
    const std::string prefix = name + "=";
    environment.erase(std::remove_if(environment.begin(), environment.end(),
                                     [&](const std::string &e) { return e.rfind(prefix, 0) == 0; }),
                      environment.end());
}

// entry is NAME=value; it replaces any earlier value of NAME.
void setVariable(std::vector<std::string> &environment, const std::string &entry) {
    unsetVariable(environment, entry.substr(0, entry.find('=')));
    environment.push_back(entry);
}

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parallax-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder: " << std::strerror(errno);
        return "";
    }
    return pattern;
}

// Value of "NAME=value" among xdotool's --shell output lines.
std::optional<int> shellValue(const std::string &output, const std::string &name) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name + "=", 0) == 0) {
            return std::atoi(line.c_str() + name.size() + 1);
        }
    }
    return std::nullopt;
}

} // namespace

Session::Session() : tempDir_(makeTempDir()) {
    environment_ = currentEnvironment();
    // An outer xvfb-run's cookie file is no business of this display.
    unsetVariable(environment_, "XAUTHORITY");
    startXvfb();
}

Session::~Session() {
    if (!viewerStatus_) {
        resumeViewer();
        stop(viewerPid_); // a reaped id may already belong to someone else
    }
    stop(windowManagerPid_);
    stop(xvfbPid_);
    if (tempDir_.empty()) {
        return;
    }
    if (::testing::Test::HasFailure()) {
        std::printf("e2e: kept %s (viewer.stderr, captures) for inspection\n", tempDir_.c_str());
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

void Session::startXvfb() {
    int pipeFds[2];
    if (tempDir_.empty() || pipe2(pipeFds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot prepare Xvfb";
        return;
    }
    const int log = openForWriting(tempDir_ + "/xvfb.log", O_TRUNC);
    // -noreset: otherwise every xdotool that disconnects resets the server,
    // and a viewer connecting during a reset fails to open the display.
    xvfbPid_ = spawn({"Xvfb", "-displayfd", std::to_string(DISPLAY_FD), "-screen", "0",
                      "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                     environment_, {log, log, pipeFds[1], DISPLAY_FD}, tempDir_);
    close(log);
    close(pipeFds[1]);

    // Xvfb writes the display number and a line feed once it accepts clients.
    std::string number;
    readAll(pipeFds[0], number, Clock::now() + DEFAULT_DEADLINE);
    close(pipeFds[0]);
    if (number.empty() || number.back() != '\n') {
        ADD_FAILURE() << "Xvfb did not report a display:\n" << readFile(tempDir_ + "/xvfb.log");
        return;
    }
    display_ = std::atoi(number.c_str());
    setVariable(environment_, "DISPLAY=:" + std::to_string(display_));
    if (!xdotool({"getdisplaygeometry"})) {
        ADD_FAILURE() << "display :" << display_ << " does not answer:\n"
                      << readFile(tempDir_ + "/xvfb.log");
    }
}

std::string Session::installBareViewer(ResourceFolder resources) const {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(tempDir_) / "bare";
    const fs::path copy = folder / fs::path(VIEWER_EXECUTABLE).filename();
    std::error_code error;
    fs::create_directories(resources == ResourceFolder::Empty ? folder / "resources" : folder,
                           error);
    if (!error) {
        fs::copy_file(VIEWER_EXECUTABLE, copy, error);
    }
    if (error) {
        ADD_FAILURE() << "cannot install the viewer in " << folder << ": " << error.message();
    }
    return copy.string();
}

void Session::startViewer(const ViewerOptions &options, const std::vector<std::string> &arguments) {
    if (display_ < 0) {
        ADD_FAILURE() << "no display to start the viewer on";
        return;
    }
    if (!viewerStatus_) {
        resumeViewer();
        stop(viewerPid_);
    }
    viewerStatus_.reset();
    window_.clear();
    std::vector<std::string> environment = environment_;
    for (const std::string &entry : options.environment) {
        setVariable(environment, entry);
    }
    const int errors = openForWriting(tempDir_ + "/viewer.stderr", O_TRUNC);
    const std::string workingDirectory =
        options.workingDirectory.empty() ? tempDir_ : options.workingDirectory;
    std::vector<std::string> command{options.executable};
    command.insert(command.end(), arguments.begin(), arguments.end());
    viewerPid_ = spawn(command, environment, {errors, errors, -1}, workingDirectory);
    close(errors);
    if (viewerPid_ < 0) {
        ADD_FAILURE() << "cannot start " << options.executable;
    }
}

bool Session::startWindowManager() {
    // The fonts Xvfb has; a binding of Alt+F4 that closes the window it is
    // pressed over; windows placed at once, not by the user.
    std::ofstream(tempDir_ + "/twmrc") << "TitleFont \"fixed\"\nResizeFont \"fixed\"\n"
                                          "MenuFont \"fixed\"\nIconFont \"fixed\"\n"
                                          "IconManagerFont \"fixed\"\nRandomPlacement\n"
                                          "\"F4\" = m : window|frame : f.delete\n";
    const int log = openForWriting(tempDir_ + "/twm.log", O_TRUNC);
    windowManagerPid_ =
        spawn({"twm", "-f", tempDir_ + "/twmrc"}, environment_, {log, log, -1}, tempDir_);
    close(log);
    const Clock::time_point end = Clock::now() + DEFAULT_DEADLINE;
    while (!windowManagerRuns(display_)) {
        if (reap(windowManagerPid_, Clock::now())) {
            windowManagerPid_ = -1; // reaped: its id may be someone else's by the end
            return false;
        }
        if (deadlinePassed(end)) {
            return false;
        }
        sleepBriefly();
    }
    return true;
}

void Session::stopDisplay() {
    stop(xvfbPid_);
    xvfbPid_ = -1; // reaped: its id may be someone else's by the end
}

bool Session::pauseViewer() {
    if (viewerPid_ <= 0 || viewerStatus_ || kill(viewerPid_, SIGSTOP) != 0) {
        return false;
    }
    // The third field of /proc/PID/stat is the state, 'T' once stopped.
    const Clock::time_point end = Clock::now() + DEFAULT_DEADLINE;
    while (!deadlinePassed(end)) {
        std::ifstream stat("/proc/" + std::to_string(viewerPid_) + "/stat");
        std::string pid;
        std::string command;
        char state = '?';
        stat >> pid >> command >> state;
        if (state == 'T') {
            return true;
        }
        sleepBriefly();
    }
    return false;
}

void Session::resumeViewer() {
    if (viewerPid_ > 0 && !viewerStatus_) {
        kill(viewerPid_, SIGCONT);
    }
}

std::optional<std::string> Session::run(const std::vector<std::string> &arguments) const {
    return runCommand(arguments, environment_, tempDir_ + "/commands.log", DEFAULT_DEADLINE);
}

std::optional<std::string> Session::xdotool(const std::vector<std::string> &arguments) const {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run(command);
}

bool Session::waitForWindow(Milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    while (viewerRunning() && !deadlinePassed(end)) {
        const std::optional<std::string> found =
            xdotool({"search", "--name", std::string("^") + WINDOW_TITLE + "$"});
        if (found && !found->empty()) {
            window_ = found->substr(0, found->find('\n'));
            // No window manager: moving is all it takes to place the window.
            return xdotool({"windowmove", window_, "0", "0"}).has_value();
        }
        sleepBriefly();
    }
    return false;
}

std::optional<std::string> Session::windowName() const {
    std::optional<std::string> name = xdotool({"getwindowname", window_});
    if (name && !name->empty() && name->back() == '\n') {
        name->pop_back();
    }
    return name;
}

std::optional<Region> Session::windowGeometry() const {
    const std::optional<std::string> output = xdotool({"getwindowgeometry", "--shell", window_});
    if (!output) {
        return std::nullopt;
    }
    const std::optional<int> x = shellValue(*output, "X");
    const std::optional<int> y = shellValue(*output, "Y");
    const std::optional<int> width = shellValue(*output, "WIDTH");
    const std::optional<int> height = shellValue(*output, "HEIGHT");
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return Region{*x, *y, *width, *height};
}

bool Session::pressKey(const std::string &keysym) const {
    return xdotool({"key", "--window", window_, keysym}).has_value();
}

bool Session::drag(int button, int fromX, int fromY, int toX, int toY) const {
    const std::string b = std::to_string(button);
    return xdotool({"mousemove", "--window", window_, std::to_string(fromX), std::to_string(fromY),
                    "mousedown", b, "mousemove", "--window", window_, std::to_string(toX),
                    std::to_string(toY), "mouseup", b})
        .has_value();
}

bool Session::dragHolding(const std::string &keysym, int button, int fromX, int fromY, int toX,
                          int toY) const {
    const std::string b = std::to_string(button);
    // Pressed for the whole display, not sent to the window: only then does
    // the X server count it among the modifiers of the button's event.
    return xdotool({"keydown", keysym, "mousemove", "--window", window_, std::to_string(fromX),
                    std::to_string(fromY), "mousedown", b, "mousemove", "--window", window_,
                    std::to_string(toX), std::to_string(toY), "mouseup", b, "keyup", keysym})
        .has_value();
}

bool Session::click(int button, int x, int y) const {
    return xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click",
                    std::to_string(button)})
        .has_value();
}

std::optional<Bitmap> Session::capture() const {
    if (window_.empty()) {
        return std::nullopt;
    }
    // xwd fails while the window is unmapped or partly off the screen.
    const std::optional<std::string> dump = run({"xwd", "-id", window_, "-silent"});
    return dump ? decodeXwd(*dump) : std::nullopt;
}

std::optional<Bitmap> Session::waitFor(const std::function<bool(const Bitmap &)> &accept,
                                       Milliseconds deadline) const {
    const Clock::time_point end = Clock::now() + deadline;
    while (!deadlinePassed(end)) {
        std::optional<Bitmap> frame = capture();
        if (frame && accept(*frame)) {
            return frame;
        }
        sleepBriefly();
    }
    return std::nullopt;
}

std::optional<Bitmap> Session::waitForFrame(Milliseconds deadline) const {
    return waitFor(
        [](const Bitmap &frame) {
            return frame.width == WHOLE_WINDOW.width && frame.height == WHOLE_WINDOW.height &&
                   litPixels(frame, WHOLE_WINDOW) > 0;
        },
        deadline);
}

std::optional<Bitmap> Session::waitForChange(const Bitmap &reference, const Region &region,
                                             Milliseconds deadline) const {
    return waitFor(
        [&](const Bitmap &frame) {
            return differingPixels(reference, frame, region) > CHANGED_PIXELS;
        },
        deadline);
}

std::optional<Bitmap> Session::waitForMatch(const Bitmap &reference, const Region &region,
                                            Milliseconds deadline) const {
    return waitFor(
        [&](const Bitmap &frame) { return differingPixels(reference, frame, region) == 0; },
        deadline);
}

void Session::expectDrawingAndAnimating() {
    const std::optional<Bitmap> first = waitForFrame();
    ASSERT_TRUE(first) << "no drawn frame; stderr:\n" << standardError();
    const std::optional<Bitmap> later = waitForChange(*first, WHOLE_WINDOW);
    if (!later) {
        saveImage(*first, "unchanged");
    }
    EXPECT_TRUE(later) << "the picture did not change while the lights animate";
    EXPECT_TRUE(viewerRunning());
}

std::string Session::saveImage(const Bitmap &bitmap, const std::string &name) const {
    const std::string path = tempDir_ + "/" + name + ".png";
    writePngFile(path, bitmap);
    std::printf("e2e: saved %s\n", path.c_str());
    return path;
}

std::string Session::standardError() const {
    return readFile(tempDir_ + "/viewer.stderr");
}

bool Session::waitForStandardError(const std::string &text, Milliseconds deadline) const {
    const Clock::time_point end = Clock::now() + deadline;
    while (standardError().find(text) == std::string::npos) {
        if (deadlinePassed(end)) {
            return false;
        }
        sleepBriefly();
    }
    return true;
}

std::optional<long> Session::viewerPeakMemoryKiB() const {
    std::ifstream status("/proc/" + std::to_string(viewerPid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return std::nullopt;
}

bool Session::viewerRunning() {
    if (!viewerStatus_ && viewerPid_ > 0) {
        viewerStatus_ = reap(viewerPid_, Clock::now());
    }
    return viewerPid_ > 0 && !viewerStatus_;
}

std::optional<int> Session::waitForExit(Milliseconds deadline) {
    if (!viewerStatus_ && viewerPid_ > 0) {
        viewerStatus_ = reap(viewerPid_, Clock::now() + deadline);
    }
    return viewerStatus_;
}

} // namespace e2e
