// End-to-end: a GL without the required extensions gets the critical alert and exit status 1.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

// The alert's texts, spelled out here rather than shared, since they are what is tested.
constexpr const char *ALERT_TITLE = "Required OpenGL functionality is missing.";
constexpr const char *REQUIRED[] = {"GL_ARB_multitexture", "GL_ARB_vertex_program",
                                    "GL_ARB_fragment_program"};

enum class Dismissal { Key, Click };

struct AlertCase {
    const char *name;
    const char *removed; // MESA_EXTENSION_OVERRIDE
    const char *named;   // the first missing one in checking order
    Dismissal dismissal;
};

const AlertCase ALERT_CASES[] = {
    {"FragmentProgramKey", "-GL_ARB_fragment_program", "GL_ARB_fragment_program", Dismissal::Key},
    {"FragmentProgramClick", "-GL_ARB_fragment_program", "GL_ARB_fragment_program",
     Dismissal::Click},
    {"AllThreeKey", "-GL_ARB_multitexture -GL_ARB_vertex_program -GL_ARB_fragment_program",
     "GL_ARB_multitexture", Dismissal::Key},
};

// The alert is white text on black: the scene's coloured rows must not show.
bool onlyGrey(const Bitmap &bitmap) {
    for (std::size_t i = 0; i + 2 < bitmap.pixels.size(); i += bitmap.samplesPerPixel) {
        if (bitmap.pixels[i] != bitmap.pixels[i + 1] || bitmap.pixels[i] != bitmap.pixels[i + 2]) {
            return false;
        }
    }
    return true;
}

void PrintTo(const AlertCase &c, std::ostream *out) {
    *out << c.name;
}

class MissingExtension : public ::testing::TestWithParam<AlertCase> {};

// Runs the viewer without assets, so that any attempt to load a texture or
// program before the check would leave an "Error loading" line.
TEST_P(MissingExtension, AlertsNamingTheFirstAndExitsWithStatus1OnceDismissed) {
    const AlertCase &c = GetParam();
    Session session;
    session.startViewer(
        {session.installBareViewer(), "", {std::string("MESA_EXTENSION_OVERRIDE=") + c.removed}});
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    ASSERT_TRUE(session.waitForStandardError(ALERT_TITLE)) << session.standardError();

    const std::optional<Bitmap> shown = session.waitForFrame();
    ASSERT_TRUE(shown) << "the alert never appeared in the window";
    if (litPixels(*shown, WHOLE_WINDOW) < 1000 || !onlyGrey(*shown)) {
        ADD_FAILURE() << "the window does not show just the alert's text";
        session.saveImage(*shown, "alert");
    }
    EXPECT_TRUE(session.viewerRunning()) << "the viewer ended before the alert was dismissed";

    const std::string before = session.standardError();
    const std::vector<std::string> messages = logMessagesOf(before, session.viewerPid());
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const std::string &m) { return m.rfind(ALERT_TITLE, 0) == 0; }))
        << "no log line opens with the alert's title:\n"
        << before;
    for (const char *extension : REQUIRED) {
        const bool named = before.find(std::string("support ") + extension) != std::string::npos;
        EXPECT_EQ(named, extension == std::string(c.named)) << extension << " in:\n" << before;
    }
    EXPECT_EQ(before.find("Error loading"), std::string::npos) << before;

    // Not asserted: the viewer may end, taking its window, before xdotool has
    // sent the key's release, and xdotool then fails. The exit status tells.
    if (c.dismissal == Dismissal::Key) {
        session.pressKey("space");
    } else {
        session.click(1, 350, 300);
    }
    EXPECT_EQ(session.waitForExit(), 1);
    EXPECT_EQ(session.standardError().find("Error loading"), std::string::npos)
        << session.standardError();
}

INSTANTIATE_TEST_SUITE_P(E2E, MissingExtension, ::testing::ValuesIn(ALERT_CASES),
                         [](const ::testing::TestParamInfo<AlertCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace e2e
