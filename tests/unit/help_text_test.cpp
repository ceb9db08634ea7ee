// The help overlay's lines: every control, then the state as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/viewer_state.h"
#include "input/controls.h"

namespace {

// The line that starts with "  label", or nothing.
std::string lineOf(const std::vector<std::string> &lines, const std::string &label) {
    for (const std::string &line : lines)
        if (line.rfind("  " + label + " ", 0) == 0)
            return line;
    return "";
}

// What follows the label and its padding.
std::string valueOf(const std::vector<std::string> &lines, const std::string &label) {
    const std::string line = lineOf(lines, label);
    const std::size_t value = line.find_first_not_of(' ', 2 + label.size());
    return value == std::string::npos ? "" : line.substr(value);
}

TEST(HelpText, ListsEveryControlOnALineOfItsOwnWithAlignedEffects) {
    const std::vector<std::string> lines = helpOverlayLines(ViewerState());
    std::size_t effectColumn = 0;
    for (const Control &control : CONTROLS) {
        SCOPED_TRACE(controlInput(control));
        const std::string line = lineOf(lines, controlInput(control));
        ASSERT_FALSE(line.empty());
        const std::size_t column = line.size() - std::string(control.effect).size();
        EXPECT_EQ(line.substr(column), control.effect);
        effectColumn = effectColumn == 0 ? column : effectColumn;
        EXPECT_EQ(column, effectColumn);
    }
}

TEST(HelpText, StateLinesFollowTheRecord) {
    struct Case {
        const char *name;
        void (*change)(ViewerState &);
        std::vector<std::pair<std::string, std::string>> expected; // label, value
    };
    const Case cases[] = {
        {"defaults",
         [](ViewerState &) {},
         {{"texture set", "brick"},
          {"detail", "on"},
          {"light animation", "on"},
          {"wireframe", "off"},
          {"parallax", "bias -0.020, scale 0.040"},
          {"parallax method", "offset limiting"},
          {"self-shadowing", "off"},
          {"last reload", "-"},
          {"frame rate", "-"},
          {"texture mapping", "-"},
          {"parallax bump mapping", "-"}}},
        {"changed",
         [](ViewerState &s) {
             s.settings.textureSet = 1;
             s.settings.showDetail = false;
             s.settings.animateLights = false;
             s.settings.wireframe = true;
             s.settings.parallaxBias = -0.1f;
             s.statistics.framesPerSecond = 59.94f;
             s.rowTimers.setUp = true;
             s.rowTimers.supported = true;
             s.statistics.rowMilliseconds[0] = 0.0421f;
             s.statistics.rowMilliseconds[3] = 12.5f;
         },
         {{"texture set", "rock wall"},
          {"detail", "off"},
          {"light animation", "off"},
          {"wireframe", "on"},
          {"parallax", "bias -0.100, scale 0.200"},
          {"frame rate", "59.9 per second"},
          {"texture mapping", "0.042 ms"},
          {"bump mapping", "-"},
          {"parallax bump mapping", "12.500 ms"}}},
        // The rows' times go under the method's labels; the layers show
        // with a marching method.
        {"relief mapping with shadows at 64 layers",
         [](ViewerState &s) {
             s.settings.parallaxMethod = 3;
             s.settings.shadows = true;
             s.settings.marchLayers = 64;
             s.rowTimers.setUp = true;
             s.rowTimers.supported = false;
         },
         {{"parallax method", "relief mapping, 64 layers"},
          {"self-shadowing", "on"},
          {"bump mapping", "n/a"},
          {"relief mapping", "n/a"},
          {"relief bump mapping", "n/a"}}},
        {"steep parallax mapping at 4 layers",
         [](ViewerState &s) {
             s.settings.parallaxMethod = 1;
             s.settings.marchLayers = 4;
         },
         {{"parallax method", "steep parallax mapping, 4 layers"},
          {"steep parallax bump mapping", "-"}}},
        // At bias 0 the scale is -2 x 0 = -0, shown as 0.
        {"flat and roots",
         [](ViewerState &s) {
             s.settings.textureSet = 2;
             s.settings.parallaxBias = 0.0f;
         },
         {{"texture set", "roots"}, {"parallax", "bias 0.000, scale 0.000"}}},
        {"the user's set",
         [](ViewerState &s) {
             UserTextureSet set;
             set.name = "stone";
             addUserTextureSet(s, set);
         },
         {{"texture set", "stone"}}},
        {"a file loaded again",
         [](ViewerState &s) {
             s.reload.lastFile = "bump_detail.fp";
             std::tm local{};
             local.tm_year = 2026 - 1900;
             local.tm_mon = 11;
             local.tm_mday = 12;
             local.tm_hour = 9;
             local.tm_min = 5;
             local.tm_sec = 7;
             local.tm_isdst = -1;
             s.reload.lastTime = std::chrono::system_clock::from_time_t(std::mktime(&local));
         },
         {{"last reload", "bump_detail.fp at 09:05:07"}}},
        // Compare: a row per method, each with bumps, under the method's label.
        {"compare",
         [](ViewerState &s) {
             s.settings.compare = true;
             s.rowTimers.setUp = true;
             s.rowTimers.supported = true;
             s.statistics.rowMilliseconds[3] = 2.5f;
         },
         {{"texture mapping", ""},
          {"bump mapping", ""},
          {"parallax bump mapping", "-"},
          {"steep parallax bump mapping", "-"},
          {"parallax occlusion bump mapping", "-"},
          {"relief bump mapping", "2.500 ms"}}},
        {"no timer queries",
         [](ViewerState &s) {
             s.rowTimers.setUp = true;
             s.rowTimers.supported = false;
         },
         {{"texture mapping", "n/a"},
          {"bump mapping", "n/a"},
          {"parallax mapping", "n/a"},
          {"parallax bump mapping", "n/a"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewerState state;
        c.change(state);
        const std::vector<std::string> lines = helpOverlayLines(state);
        for (const auto &[label, value] : c.expected)
            EXPECT_EQ(valueOf(lines, label), value) << label;
    }
}

// Controls first, then the state, then the rows, each under its heading.
TEST(HelpText, SectionsComeInOrder) {
    const std::vector<std::string> lines = helpOverlayLines(ViewerState());
    const auto at = [&](const std::string &line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_EQ(at("Controls"), 0);
    EXPECT_LT(at("Controls"), at("State"));
    EXPECT_LT(at("State"), at("Drawing time per row"));
    EXPECT_LT(at("Drawing time per row"), static_cast<long>(lines.size()));
    EXPECT_EQ(lines.back().rfind("  parallax bump mapping ", 0), 0u) << lines.back();
}

} // namespace
