// End-to-end: the quit keys end the viewer as closing its window does, with exit status 0.
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

struct QuitCase {
    const char *name;
    const char *key; // xdotool's name
};

const QuitCase QUIT_CASES[] = {
    {"Escape", "Escape"}, {"q", "q"}, {"ShiftQ", "Q"}, {"CtrlQ", "ctrl+q"}};

void PrintTo(const QuitCase &c, std::ostream *out) {
    *out << c.name;
}

class QuitKey : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitKey, EndsTheViewerWithStatus0) {
    Session session;
    session.startViewer();
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    ASSERT_TRUE(session.waitForFrame());
    // Not asserted: the window may be gone before xdotool sends the release.
    session.pressKey(GetParam().key);
    EXPECT_EQ(session.waitForExit(), 0) << session.standardError();
    EXPECT_TRUE(logMessagesOf(session.standardError(), session.viewerPid()).empty())
        << session.standardError();
}

INSTANTIATE_TEST_SUITE_P(E2E, QuitKey, ::testing::ValuesIn(QUIT_CASES),
                         [](const ::testing::TestParamInfo<QuitCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace e2e
