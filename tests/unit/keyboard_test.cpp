// Keyboard commands on the state record.
#include <gtest/gtest.h>

#include <string>

#include "app/viewer_state.h"
#include "input/keyboard.h"

namespace {

class Keyboard : public testing::Test {
  protected:
    void SetUp() override { viewer = ViewerState(); }
    static void press(const std::string &keys) {
        for (char key : keys) {
            keyboard(static_cast<unsigned char>(key), 0, 0);
        }
    }
};

// From the default -0.02, each press moves the bias by 0.005 until it stops
// at -0.1 or at 0.
TEST_F(Keyboard, BiasStepsAndStopsAtItsLimits) {
    const struct {
        std::string keys;
        float expected;
    } cases[] = {
        {"+", -0.025f},
        {"-", -0.015f},
        {"++", -0.03f},
        {std::string(15, '+'), -0.095f},
        {std::string(16, '+'), -0.1f},
        {std::string(20, '+'), -0.1f},
        {std::string(20, '='), -0.1f},
        {std::string(3, '-'), -0.005f},
        {std::string(4, '-'), 0.0f},
        {std::string(5, '-'), 0.0f},
        {std::string(5, '_'), 0.0f},
        {std::string(20, '+') + "-", -0.095f},
        {std::string(5, '-') + "+", -0.005f},
        {"+=-_", -0.02f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        viewer = ViewerState();
        press(c.keys);
        EXPECT_NEAR(viewer.parallaxBias, c.expected, 1e-7f);
        EXPECT_GE(viewer.parallaxBias, -0.1f);
        EXPECT_LE(viewer.parallaxBias, 0.0f);
    }
}

TEST_F(Keyboard, LimitsAreStoredExactly) {
    press(std::string(20, '+'));
    EXPECT_EQ(viewer.parallaxBias, -0.1f);
    press(std::string(30, '-'));
    EXPECT_EQ(viewer.parallaxBias, 0.0f);
}

TEST_F(Keyboard, TogglesActAlikeInEitherCase) {
    const struct {
        char lower, upper;
        int ViewerState::*flag;
    } toggles[] = {
        {'d', 'D', &ViewerState::showDetail},
        {'l', 'L', &ViewerState::animateLights},
        {'w', 'W', &ViewerState::wireframe},
    };
    for (const auto &t : toggles) {
        SCOPED_TRACE(t.lower);
        viewer = ViewerState();
        const int initial = viewer.*t.flag;
        press(std::string(1, t.lower));
        EXPECT_EQ(viewer.*t.flag, !initial);
        press(std::string(1, t.upper));
        EXPECT_EQ(viewer.*t.flag, initial);
        viewer.*t.flag = 7; // any non-zero value counts as on
        press(std::string(1, t.lower));
        EXPECT_EQ(viewer.*t.flag, 0);
    }
}

TEST_F(Keyboard, TextureSetWrapsAfterThreeSteps) {
    press("t");
    EXPECT_EQ(viewer.textureSet, 1);
    press("T");
    EXPECT_EQ(viewer.textureSet, 2);
    press("t");
    EXPECT_EQ(viewer.textureSet, 0);
}

TEST_F(Keyboard, OtherKeysChangeNothing) {
    press("\x1bqQ xzZ09\r\t");
    const ViewerState defaults;
    EXPECT_EQ(viewer.parallaxBias, defaults.parallaxBias);
    EXPECT_EQ(viewer.textureSet, defaults.textureSet);
    EXPECT_EQ(viewer.showDetail, defaults.showDetail);
    EXPECT_EQ(viewer.animateLights, defaults.animateLights);
    EXPECT_EQ(viewer.wireframe, defaults.wireframe);
}

} // namespace
