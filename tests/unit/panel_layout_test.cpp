// The help panel's layout: every line inside the window at any size from
// 320 x 240, at the bitmap font's own size wherever that fits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/display.h"
#include "app/viewer_state.h"
#include "render/panel_layout.h"

namespace {

// The help in its longest form: compare on, a marching method, every row timed.
std::vector<std::string> longestHelp() {
    ViewerState state;
    state.settings.compare = true;
    state.settings.parallaxMethod = 2;
    state.rowTimers.setUp = true;
    state.rowTimers.supported = true;
    state.statistics.framesPerSecond = 59.9f;
    state.statistics.rowMilliseconds.fill(12.345f);
    return helpOverlayLines(state);
}

struct Box {
    float left, top, right, bottom;
};

// Where a line's text lies: its cells across, one line high.
Box lineBox(const PanelLayout &layout, const std::vector<std::string> &lines, int line) {
    const LinePlace place = linePlace(layout, line);
    const float width = layout.scale * HELP_CHARACTER_WIDTH * lines[line].size();
    return {place.left, place.top, place.left + width, place.top + layout.scale * HELP_LINE_HEIGHT};
}

bool inside(const Box &inner, const Box &outer) {
    const float slack = 1e-3f;
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
           inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack;
}

// Every line in the panel, the panel in the window, no two lines overlapping.
void expectEveryLineInside(const std::vector<std::string> &lines, int width, int height) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const PanelLayout layout = fittedPanel(lines, width, height);
    ASSERT_GT(layout.scale, 0.0f);
    const Box panel{layout.left, layout.top, layout.left + layout.width,
                    layout.top + layout.height};
    EXPECT_TRUE(inside(panel, {0, 0, static_cast<float>(width), static_cast<float>(height)}));
    std::vector<Box> boxes;
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        boxes.push_back(lineBox(layout, lines, line));
        EXPECT_TRUE(inside(boxes.back(), panel)) << lines[line];
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const bool apart = boxes[a].right <= boxes[b].left + 1e-3f ||
                               boxes[b].right <= boxes[a].left + 1e-3f ||
                               boxes[a].bottom <= boxes[b].top + 1e-3f ||
                               boxes[b].bottom <= boxes[a].top + 1e-3f;
            EXPECT_TRUE(apart) << lines[a] << " | " << lines[b];
        }
}

TEST(PanelLayout, EveryLineFitsEveryWindowFrom320By240) {
    const std::vector<std::vector<std::string>> helps = {helpOverlayLines(ViewerState()),
                                                         longestHelp()};
    for (const std::vector<std::string> &lines : helps) {
        for (const auto &[width, height] : {std::pair{320, 240},
                                            {640, 480},
                                            {700, 600},
                                            {1280, 1024},
                                            {1600, 300},
                                            {320, 1200},
                                            {333, 2000}})
            expectEveryLineInside(lines, width, height);
        for (int width = 320; width <= 1400; width += 97)
            for (int height = 240; height <= 1100; height += 89)
                expectEveryLineInside(lines, width, height);
    }
}

// Where the lines fit at their own size they keep it, in the fewest columns:
// the start's window shows one column as the overlay always did; a wide and
// low one two columns; and a small one a scaled font, as large as fits.
TEST(PanelLayout, OwnSizeWhereItFitsElseScaledAsLargeAsFits) {
    const std::vector<std::string> lines = longestHelp();
    const PanelLayout start = fittedPanel(lines, 700, 600);
    EXPECT_EQ(start.scale, 1.0f);
    ASSERT_EQ(start.columns.size(), 1u);
    EXPECT_EQ(start.left, HELP_MARGIN);
    EXPECT_EQ(start.top, HELP_MARGIN);
    EXPECT_EQ(linePlace(start, 3).top, HELP_MARGIN + HELP_PADDING + 3 * HELP_LINE_HEIGHT);

    const PanelLayout wide = fittedPanel(lines, 1400, 400);
    EXPECT_EQ(wide.scale, 1.0f);
    EXPECT_EQ(wide.columns.size(), 2u);

    for (const auto &[width, height] : {std::pair{640, 480}, {320, 240}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const PanelLayout small = fittedPanel(lines, width, height);
        EXPECT_LT(small.scale, 1.0f);
        // As large as fits: it touches the window's margin on one side.
        const bool fillsWidth = small.width > width - 2 * HELP_MARGIN - 0.5f;
        const bool fillsHeight = small.height > height - 2 * HELP_MARGIN - 0.5f;
        EXPECT_TRUE(fillsWidth || fillsHeight) << small.width << "x" << small.height;
    }
}

// A column never ends with a heading: the heading goes with its lines.
TEST(PanelLayout, HeadingsStayWithTheirLines) {
    const std::vector<std::string> lines = {"One", "  a", "  b",   "Two", "  c",
                                            "  d", "  e", "Three", "  f"};
    for (int width : {200, 300, 400, 600}) {
        const PanelLayout layout = fittedPanel(lines, width, 70);
        for (const PanelColumn &column : layout.columns) {
            const std::string &last = lines[column.firstLine + column.lineCount - 1];
            EXPECT_EQ(last[0], ' ') << width << ": a column ends with " << last;
        }
    }
}

// No room inside the margins: nothing to draw, and no division by zero.
TEST(PanelLayout, AWindowNoLargerThanItsMarginsGetsNothing) {
    for (const auto &[width, height] : {std::pair{0, 0}, {20, 300}, {300, 20}, {1, 1}}) {
        const PanelLayout layout = fittedPanel({"Controls", "  x"}, width, height);
        EXPECT_EQ(layout.scale, 0.0f) << width << "x" << height;
    }
}

} // namespace
