// The help overlay on a real frame: where it draws, that it leaves the GL as
// it found it, and the row timers behind its last lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/input_callbacks.h"
#include "app/viewer_state.h"
#include "app/window.h"
#include "platform/gl.h"
#include "render/frame_statistics.h"
#include "render/help_overlay.h"
#include "render/help_text.h"
#include "render/panel_layout.h"
#include "tests/gl/viewer_fixture.h"

namespace {

// Bright enough to be the overlay's white text, even over a white label
// dimmed by the panel.
constexpr int TEXT = 200;

int brightest(const unsigned char *p) {
    return std::max({p[0], p[1], p[2]});
}

class HelpOverlay : public testing::Test {
  protected:
    void SetUp() override {
        ensureViewerStarted();
        resetViewerInputs();
        holdLights(1.0f, 2.0f);
    }

    // The panel in frame pixels (top-left origin), from the overlay's layout.
    struct Panel {
        int left, top, right, bottom; // right and bottom exclusive
    };
    static Panel panel() {
        const PanelSize size = textPanelSize(helpOverlayLines(viewer));
        return {HELP_MARGIN, HELP_MARGIN, HELP_MARGIN + size.width, HELP_MARGIN + size.height};
    }

    static bool inside(const Panel &p, int column, int row) {
        return column >= p.left && column < p.right && row >= p.top && row < p.bottom;
    }

    // Enough frames for any query's result to come back.
    static constexpr int MOST_FRAMES = 200;

    // Every row of the rows shown has a time in the current count.
    static bool everyRowTimed() {
        for (int row = 0; row < rowLayout(viewer.settings.compare).count; ++row)
            if (viewer.statistics.rowSamples[row] == 0)
                return false;
        return true;
    }

    static bool anyRowTimerPending() {
        for (bool pending : viewer.rowTimers.pending)
            if (pending)
                return true;
        return false;
    }

    // Draws a frame and ends the average it counts into: the frame itself
    // does when its second has passed (a busy machine draws slowly), and
    // otherwise a count at the second's end.
    static void drawFrameEndingTheAverage() {
        const int averageStart = viewer.statistics.startMs;
        drawFrame();
        if (viewer.statistics.startMs == averageStart)
            countFrame(viewer.statistics, averageStart + AVERAGING_MS);
    }
};

struct StateCase {
    const char *name;
    void (*set)(ViewerState &);
};

// Wireframe with culling on is where a carelessly drawn panel goes missing or
// leaves line mode behind; detail off leaves texture unit 1 off.
const StateCase STATES[] = {
    {"defaults", [](ViewerState &) {}},
    {"wireframe", [](ViewerState &s) { s.settings.wireframe = true; }},
    {"detail off, roots",
     [](ViewerState &s) {
         s.settings.showDetail = false;
         s.settings.textureSet = 2;
     }},
};

// A frame without the overlay in the case's state, lights held.
Bitmap plainFrameIn(const StateCase &c) {
    resetViewerInputs();
    holdLights(1.0f, 2.0f);
    c.set(viewer);
    return drawFrame();
}

TEST_F(HelpOverlay, DarkensItsCornerUnderWhiteTextAndLeavesTheRestAlone) {
    for (const StateCase &c : STATES) {
        SCOPED_TRACE(c.name);
        const Bitmap plain = plainFrameIn(c);
        viewer.settings.showHelp = true;
        const Bitmap shown = drawFrame();
        const Panel p = panel();
        ASSERT_LT(p.right, WINDOW_WIDTH);
        ASSERT_LT(p.bottom, WINDOW_HEIGHT);

        int text = 0, notDarkened = 0, outsideChanged = 0;
        for (int row = 0; row < WINDOW_HEIGHT; ++row)
            for (int column = 0; column < WINDOW_WIDTH; ++column) {
                const unsigned char *before = pixel(plain, column, row);
                const unsigned char *after = pixel(shown, column, row);
                if (!inside(p, column, row)) {
                    outsideChanged += !std::equal(before, before + 3, after);
                } else if (brightest(after) > TEXT) {
                    ++text;
                } else if (brightest(after) > brightest(before) / 4 + 2) {
                    ++notDarkened; // the panel lets a quarter through
                }
            }
        EXPECT_EQ(outsideChanged, 0) << saveForInspection(shown, "overlay");
        EXPECT_EQ(notDarkened, 0) << saveForInspection(shown, "overlay");
        EXPECT_GT(text, 2000) << saveForInspection(shown, "overlay");
    }
}

// Whatever it changes to draw, the next frame without it is the frame that
// would have been drawn had it never shown; and the current colour, which
// labels and markers use, is opaque white after it.
TEST_F(HelpOverlay, TheFrameAfterItIsAsIfItNeverShowed) {
    for (const StateCase &c : STATES) {
        SCOPED_TRACE(c.name);
        const Bitmap never = plainFrameIn(c);
        viewer.settings.showHelp = true;
        drawFrame();
        float colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(std::vector<float>(colour, colour + 4), std::vector<float>(4, 1.0f));
        viewer.settings.showHelp = false;
        const Bitmap after = drawFrame();
        EXPECT_EQ(after.pixels, never.pixels) << saveForInspection(after, "after_overlay");
    }
}

// In window pixels from the top-left corner: a smaller window shows the same
// text at the same distance from its top-left corner. The smaller window is
// as small as the panel, with its margin, lets it be.
TEST_F(HelpOverlay, StaysInTheTopLeftCornerAtTheSameSizeWhenTheWindowShrinks) {
    viewer.settings.showHelp = true;
    const Bitmap large = drawFrame();
    const Panel p = panel();
    const int width = p.right + HELP_MARGIN, height = p.bottom + HELP_MARGIN;
    ASSERT_LT(width, WINDOW_WIDTH);
    ASSERT_LT(height, WINDOW_HEIGHT);
    reshape(width, height); // the viewport is the bottom-left of the read frame
    const Bitmap small = drawFrame();
    reshape(WINDOW_WIDTH, WINDOW_HEIGHT);

    const int shift = WINDOW_HEIGHT - height;
    int differing = 0, text = 0;
    for (int row = p.top; row < p.bottom; ++row)
        for (int column = p.left; column < p.right; ++column) {
            const bool inLarge = brightest(pixel(large, column, row)) > TEXT;
            const bool inSmall = brightest(pixel(small, column, row + shift)) > TEXT;
            differing += inLarge != inSmall;
            text += inLarge;
        }
    EXPECT_GT(text, 2000);
    EXPECT_EQ(differing, 0) << saveForInspection(small, "overlay_small");
}

TEST_F(HelpOverlay, RowsAreTimedOnlyWhileItShows) {
    for (int frame = 0; frame < 5; ++frame)
        drawFrame();
    EXPECT_EQ(viewer.rowTimers.nextSlot, 0) << "rows timed with the help hidden";
    for (bool pending : viewer.rowTimers.pending)
        EXPECT_EQ(pending, 0);

    // Shown, every row gets times once its queries' results come back.
    viewer.settings.showHelp = true;
    for (int frame = 0; frame < MOST_FRAMES && !everyRowTimed(); ++frame)
        drawFrame();
    ASSERT_EQ(viewer.rowTimers.supported, 1) << "llvmpipe offers timer queries";
    ASSERT_TRUE(everyRowTimed());
    drawFrameEndingTheAverage();
    for (int row = 0; row < ROW_COUNT; ++row) {
        EXPECT_GT(viewer.statistics.rowMilliseconds[row], 0.0f) << row;
        EXPECT_LT(viewer.statistics.rowMilliseconds[row], 1000.0f) << row;
    }
    EXPECT_GT(viewer.statistics.framesPerSecond, 0.0f);

    // Hidden, the queries still out are read, no new ones are issued, and
    // the next average has no row times.
    viewer.settings.showHelp = false;
    for (int frame = 0; frame < MOST_FRAMES && anyRowTimerPending(); ++frame)
        drawFrame();
    EXPECT_FALSE(anyRowTimerPending());
    drawFrameEndingTheAverage(); // starts a count without row times
    drawFrameEndingTheAverage();
    for (int row = 0; row < ROW_COUNT; ++row)
        EXPECT_EQ(viewer.statistics.rowMilliseconds[row], NOT_MEASURED) << row;
    EXPECT_FALSE(anyRowTimerPending());
}

// Compare's rows are timed each, under their own lines; turning it on or off
// forgets the other rows' times rather than showing them under new labels.
TEST_F(HelpOverlay, CompareTimesEachOfItsRowsAndForgetsTheFourRowsTimes) {
    viewer.settings.showHelp = true;
    for (bool compare : {false, true, false}) {
        SCOPED_TRACE(compare);
        viewer.settings.compare = compare;
        drawFrame();
        for (float time : viewer.statistics.rowMilliseconds)
            EXPECT_EQ(time, NOT_MEASURED) << "kept from the other rows";
        for (int frame = 0; frame < MOST_FRAMES && !everyRowTimed(); ++frame)
            drawFrame();
        ASSERT_TRUE(everyRowTimed());
        drawFrameEndingTheAverage();
        const int rows = rowLayout(compare).count;
        for (int row = 0; row < MOST_ROWS; ++row)
            EXPECT_EQ(viewer.statistics.rowMilliseconds[row] > 0.0f, row < rows) << row;
    }
}

// The index of the last letter or digit of a line of the help, which has one.
std::size_t lastLetterOrDigit(const std::string &line) {
    std::size_t index = line.size() - 1;
    while (index > 0 && !std::isalnum(static_cast<unsigned char>(line[index])))
        --index;
    return index;
}

// At 320 x 240 and 640 x 480 every line of the help shows, scaled to fit:
// over a black scene (turned away from the eye) each line's place holds its
// text up to its last character, and nothing is drawn outside the panel.
TEST_F(HelpOverlay, EveryLineShowsInA320By240AndA640By480Window) {
    viewer.camera.yaw = 180.0f;
    motion(0, 0);
    viewer.settings.showHelp = true;
    viewer.settings.compare = true; // the longest help
    // No average ends while the test reads the lines: they stay as drawn.
    viewer.statistics.startMs = glutGet(GLUT_ELAPSED_TIME) + 1000000;
    const std::vector<std::string> lines = helpOverlayLines(viewer);
    for (const auto &[width, height] : {std::pair{320, 240}, {640, 480}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        reshape(width, height); // the viewport is the bottom-left of the read frame
        const Bitmap frame = drawFrame();
        reshape(WINDOW_WIDTH, WINDOW_HEIGHT);
        ASSERT_EQ(helpOverlayLines(viewer), lines);
        const PanelLayout layout = fittedPanel(lines, width, height);
        ASSERT_LT(layout.scale, 1.0f);
        const int shift = WINDOW_HEIGHT - height;
        // Nothing beside or below the panel.
        const Panel outer{static_cast<int>(layout.left) - 1, static_cast<int>(layout.top) - 1,
                          static_cast<int>(layout.left + layout.width) + 2,
                          static_cast<int>(layout.top + layout.height) + 2};
        int outside = 0;
        for (int row = 0; row < WINDOW_HEIGHT; ++row)
            for (int column = 0; column < WINDOW_WIDTH; ++column)
                if (!inside(outer, column, row - shift))
                    outside += brightest(pixel(frame, column, row)) > 0;
        EXPECT_EQ(outside, 0) << saveForInspection(frame, "help_small");
        // Text in the cell of every line's last letter or digit (a full stop
        // drawn 3 pixels wide may cover no pixel's centre).
        for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
            const LinePlace place = linePlace(layout, line);
            const float cell = layout.scale * HELP_CHARACTER_WIDTH;
            const std::size_t last = lastLetterOrDigit(lines[line]);
            const int left = static_cast<int>(place.left + cell * last);
            const int right = static_cast<int>(place.left + cell * (last + 1)) + 1;
            const int top = static_cast<int>(place.top);
            const int bottom = static_cast<int>(place.top + layout.scale * HELP_LINE_HEIGHT);
            ASSERT_LT(right, width);
            ASSERT_LT(bottom, height);
            int lit = 0;
            for (int row = top; row <= bottom; ++row)
                for (int column = left; column <= right; ++column)
                    lit += brightest(pixel(frame, column, row + shift)) > 20;
            EXPECT_GT(lit, 0) << "line " << line << ", " << lines[line] << ": "
                              << saveForInspection(frame, "help_small");
        }
    }
}

} // namespace
