// The end-to-end harness: a private Xvfb, the viewer on it, xdotool input and window captures.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "tests/e2e/pixels.h"
#include "tests/e2e/process.h"
#include "tests/log_lines.h"

namespace e2e {

// Every wait ends as soon as what it waits for is there, so a passing test
// never spends this: it is for a machine many times slower than a quiet one
// (two busy loops per core and other work besides).
constexpr Milliseconds DEFAULT_DEADLINE{60000};

struct ViewerOptions {
    std::string executable = VIEWER_EXECUTABLE;
    std::string workingDirectory;         // empty: the session's temporary folder
    std::vector<std::string> environment; // extra "NAME=value" entries
};

// What a viewer copied by installBareViewer finds beside it.
enum class ResourceFolder { Empty, Missing };

// One test's world: construction starts Xvfb on a free display and makes a
// temporary folder; destruction ends the viewer and Xvfb by process id and
// removes the folder, or keeps it (printing its path) when the test failed.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    const std::string &tempDir() const { return tempDir_; }
    int display() const { return display_; }

    // Copies the viewer into a folder of tempDir() with an empty resources/
    // beside it, as if its assets were missing, or with none at all; the
    // copy's path.
    std::string installBareViewer(ResourceFolder folder = ResourceFolder::Empty) const;
    // Starts the viewer, with these arguments after its name, its standard
    // error going to a file in tempDir(). A viewer started before is stopped
    // first, unless it has ended.
    void startViewer(const ViewerOptions &options = {},
                     const std::vector<std::string> &arguments = {});
    pid_t viewerPid() const { return viewerPid_; }

    // Runs twm as the display's window manager, Alt+F4 closing the window
    // under the pointer as it asks the window to (WM_DELETE_WINDOW); false
    // when it has not taken over the screen by the deadline.
    bool startWindowManager();

    // Ends the X server under the viewer, as when it crashes or is killed.
    void stopDisplay();

    // Stops the viewer (SIGSTOP) until resumeViewer (SIGCONT): what is sent
    // to it meanwhile waits in its queue. False when it did not stop.
    bool pauseViewer();
    void resumeViewer();

    // Finds the viewer's window by its title and moves it to (0, 0) so that
    // captures are whole and mouse coordinates line up; false at the deadline.
    bool waitForWindow(Milliseconds deadline = DEFAULT_DEADLINE);
    const std::string &window() const { return window_; }
    std::optional<std::string> windowName() const;
    // The window's place on the screen and its size.
    std::optional<Region> windowGeometry() const;

    // Runs an X client on this display to its end; its standard output when
    // it succeeds. Its standard error goes to commands.log in tempDir().
    std::optional<std::string> run(const std::vector<std::string> &arguments) const;

    // xdotool key names, e.g. "t", "plus", "space".
    bool pressKey(const std::string &keysym) const;
    // Button 1, 2, 3 = left, middle, right; coordinates relative to the window.
    bool drag(int button, int fromX, int fromY, int toX, int toY) const;
    // The same drag with a key held down throughout (an xdotool key name:
    // "shift").
    bool dragHolding(const std::string &keysym, int button, int fromX, int fromY, int toX,
                     int toY) const;
    bool click(int button, int x, int y) const;

    // One capture of the window (xwd), or nothing when it cannot be taken now.
    std::optional<Bitmap> capture() const;
    // Retries the capture until accept(capture) holds; that capture, or
    // nothing at the deadline. The waits below are its common cases.
    std::optional<Bitmap> waitFor(const std::function<bool(const Bitmap &)> &accept,
                                  Milliseconds deadline = DEFAULT_DEADLINE) const;
    // A capture of the window's size that is not all black: the first frame is drawn.
    std::optional<Bitmap> waitForFrame(Milliseconds deadline = DEFAULT_DEADLINE) const;
    // A capture that differs from reference in region by more than a few pixels.
    std::optional<Bitmap> waitForChange(const Bitmap &reference, const Region &region,
                                        Milliseconds deadline = DEFAULT_DEADLINE) const;
    // A capture equal to reference in region.
    std::optional<Bitmap> waitForMatch(const Bitmap &reference, const Region &region,
                                       Milliseconds deadline = DEFAULT_DEADLINE) const;

    // Fails the test unless, once the window is found, a first frame is drawn
    // and a later capture differs from it, as the circling lights make it,
    // with the viewer still running.
    void expectDrawingAndAnimating();

    // Writes bitmap into tempDir() as NAME.png and prints the path.
    std::string saveImage(const Bitmap &bitmap, const std::string &name) const;

    std::string standardError() const;
    bool waitForStandardError(const std::string &text,
                              Milliseconds deadline = DEFAULT_DEADLINE) const;

    // The viewer's peak resident memory (VmHWM) so far, in KiB.
    std::optional<long> viewerPeakMemoryKiB() const;

    bool viewerRunning();
    // The viewer's exit status, or 128 + signal when a signal ended it;
    // nothing while it still runs at the deadline.
    std::optional<int> waitForExit(Milliseconds deadline = DEFAULT_DEADLINE);

  private:
    void startXvfb();
    std::optional<std::string> xdotool(const std::vector<std::string> &arguments) const;

    std::string tempDir_;
    std::vector<std::string> environment_; // this process's, with DISPLAY replaced
    pid_t xvfbPid_ = -1;
    pid_t windowManagerPid_ = -1;
    pid_t viewerPid_ = -1;
    std::optional<int> viewerStatus_; // set once the viewer has been reaped
    int display_ = -1;
    std::string window_;
};

} // namespace e2e
