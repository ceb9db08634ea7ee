// Tests for turning a GL's error position in a program text into a line number.
#include "assets/program_error_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LineAt, CountsTheLineFeedsBeforeThePosition) {
    struct Case {
        std::string text;
        int position;
        int line;
    };
    const Case cases[] = {
        {"", 0, 1},         {"END", 1, 1},
        {"a;\nb;\n", 0, 1}, {"a;\nb;\n", 2, 1}, // the line feed belongs to the line it ends
        {"a;\nb;\n", 3, 2}, {"a;\n\n\nb;\n", 5, 4},
        {"a;\nb;", 5, 2}, // at the end of a text without a final line feed
        {"a;\nb;", -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " at " + std::to_string(c.position));
        EXPECT_EQ(lineAt(c.text, c.position), c.line);
    }
}

// A GL reports an error found at the end of the text (a missing END) at the
// text's length, or past it as Mesa does: that is the last line of the text,
// not the empty one after its final line feed.
TEST(LineAt, NamesTheLastLineForAPositionAtOrPastTheEnd) {
    const std::string text = "!!ARBfp1.0\nMOV result.color, fragment.color;\n";
    for (int position : {45, 46, 1000}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(lineAt(text, position), 2);
    }
    EXPECT_EQ(lineAt("", 2), 1);
    EXPECT_EQ(lineAt("\n\n", 2), 2);
}

} // namespace
