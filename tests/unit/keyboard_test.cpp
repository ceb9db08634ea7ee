// Keyboard commands on the state record, and the key handler against the
// controls table.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "app/viewer_state.h"
#include "input/controls.h"
#include "input/keyboard.h"
#include "platform/gl.h" // GLUT's special-key codes
#include "render/preset_views.h"
#include "tests/same_record.h"

namespace {

// Keys act on a state record of the test's own, as the keyboard callbacks
// hand them the viewer's.
class Keyboard : public testing::Test {
  protected:
    ViewerState state = ViewerState();
    static inline const PresetViews views = presetViews(TECHNIQUE_ROWS);

    void press(const std::string &keys) {
        for (char c : keys) {
            pressKey(targets(state), key(c));
        }
    }
    void pressSpecial(int glutKey) { pressKey(targets(state), special(glutKey)); }

    static KeyTargets targets(ViewerState &s) {
        return {s.settings, s.camera, s.requests, s.textureSets.count, views};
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
        state = ViewerState();
        press(c.keys);
        EXPECT_NEAR(state.settings.parallaxBias, c.expected, 1e-7f);
        EXPECT_GE(state.settings.parallaxBias, -0.1f);
        EXPECT_LE(state.settings.parallaxBias, 0.0f);
    }
}

TEST_F(Keyboard, LimitsAreStoredExactly) {
    press(std::string(20, '+'));
    EXPECT_EQ(state.settings.parallaxBias, -0.1f);
    press(std::string(30, '-'));
    EXPECT_EQ(state.settings.parallaxBias, 0.0f);
}

TEST_F(Keyboard, TogglesActAlikeInEitherCase) {
    const struct {
        char lower, upper;
        bool Settings::*flag;
    } toggles[] = {
        {'d', 'D', &Settings::showDetail},
        {'l', 'L', &Settings::animateLights},
        {'w', 'W', &Settings::wireframe},
        {'o', 'O', &Settings::shadows},
    };
    for (const auto &t : toggles) {
        SCOPED_TRACE(t.lower);
        state = ViewerState();
        const bool initial = state.settings.*t.flag;
        press(std::string(1, t.lower));
        EXPECT_EQ(state.settings.*t.flag, !initial);
        press(std::string(1, t.upper));
        EXPECT_EQ(state.settings.*t.flag, initial);
    }
}

// p steps rows 3 and 4 through the methods in the table's order and around;
// nothing else changes.
TEST_F(Keyboard, ParallaxMethodCyclesInEitherCaseAndComesBack) {
    for (int step = 1; step <= PARALLAX_METHOD_COUNT; ++step) {
        press(step % 2 ? "p" : "P");
        ViewerState expected = ViewerState();
        expected.settings.parallaxMethod = step % PARALLAX_METHOD_COUNT;
        EXPECT_TRUE(sameRecord(state.settings, expected.settings)) << "after " << step;
    }
    // Spelled out independently of the table: four methods, relief third after the start.
    press("ppp");
    EXPECT_STREQ(PARALLAX_METHODS[state.settings.parallaxMethod].name, "relief mapping");
}

// [ halves and ] doubles the layers from 16, held at 4 and at 64.
TEST_F(Keyboard, LayersHalveAndDoubleWithinFourToSixtyFour) {
    EXPECT_EQ(state.settings.marchLayers, 16);
    const struct {
        std::string keys;
        int expected;
    } cases[] = {
        {"[", 8},   {"[[", 4},     {"[[[[[", 4}, {"]", 32},
        {"]]", 64}, {"]]]]]", 64}, {"[[[]", 8},  {"]]]][", 32},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        state = ViewerState();
        press(c.keys);
        EXPECT_EQ(state.settings.marchLayers, c.expected);
        ViewerState expected = ViewerState();
        expected.settings.marchLayers = c.expected;
        EXPECT_TRUE(sameRecord(state.settings, expected.settings));
    }
}

TEST_F(Keyboard, TextureSetWrapsAfterThreeSteps) {
    press("t");
    EXPECT_EQ(state.settings.textureSet, 1);
    press("T");
    EXPECT_EQ(state.settings.textureSet, 2);
    press("t");
    EXPECT_EQ(state.settings.textureSet, 0);
}

// With the user's set, which comes after the built-in ones and is shown
// first, "t" goes on to brick and around all four.
TEST_F(Keyboard, TextureSetStepsThroughFourWithTheUsersSet) {
    addUserTextureSet(state, UserTextureSet{});
    EXPECT_EQ(state.settings.textureSet, USER_TEXTURE_SET);
    for (int expected : {0, 1, 2, USER_TEXTURE_SET}) {
        press("t");
        EXPECT_EQ(state.settings.textureSet, expected);
    }
}

// Quit asks the window to close; neither it nor an unbound key touches a setting.
TEST_F(Keyboard, QuitAndUnboundKeysLeaveTheSettingsAlone) {
    press("\x1bqQ xzZ09\r\t");
    EXPECT_TRUE(sameRecord(state.settings, Settings()));
}

// Every part of the record a key may change: settings, camera and requests.
// The GL names, statistics and pacing are no key's business.
void expectSameKeyFields(const ViewerState &actual, const ViewerState &expected) {
    EXPECT_TRUE(sameRecord(actual.settings, expected.settings));
    EXPECT_TRUE(sameRecord(actual.camera, expected.camera));
    EXPECT_TRUE(sameRecord(actual.requests, expected.requests));
}

// What each new key does, from the defaults: the one field it changes.
TEST_F(Keyboard, NewKeysEachSetTheirOwnFieldInEitherCase) {
    const struct {
        const char *keys; // one key each; "\x1b" Escape, "\x11" Ctrl+Q
        void (*expect)(ViewerState &);
    } cases[] = {
        {"\x1bqQ\x11", [](ViewerState &s) { s.requests.quit = true; }},
        {"hH?", [](ViewerState &s) { s.settings.showHelp = true; }},
        {"sS", [](ViewerState &s) { s.requests.screenshot = true; }},
        {"fF", [](ViewerState &s) { s.settings.fullScreen = true; }},
        {"cC", [](ViewerState &s) { s.settings.compare = true; }},
    };
    for (const auto &c : cases) {
        for (const char *key = c.keys; *key != '\0'; ++key) {
            SCOPED_TRACE(static_cast<int>(*key));
            state = ViewerState();
            ViewerState expected = ViewerState();
            c.expect(expected);
            press(std::string(1, *key));
            expectSameKeyFields(state, expected);
        }
    }
}

// Esc in full screen only leaves it; in a window it quits, as q does there
// and in full screen alike.
TEST_F(Keyboard, EscapeLeavesFullScreenFirstAndThenQuits) {
    press("f");
    press("\x1b");
    EXPECT_FALSE(state.settings.fullScreen);
    EXPECT_FALSE(state.requests.quit);
    press("\x1b");
    EXPECT_TRUE(state.requests.quit);

    state = ViewerState();
    press("fq");
    EXPECT_TRUE(state.settings.fullScreen);
    EXPECT_TRUE(state.requests.quit);
}

TEST_F(Keyboard, HelpAndFullScreenToggleBack) {
    press("h?H");
    EXPECT_TRUE(state.settings.showHelp);
    pressSpecial(GLUT_KEY_F1);
    EXPECT_FALSE(state.settings.showHelp);
    press("f");
    pressSpecial(GLUT_KEY_F11);
    EXPECT_FALSE(state.settings.fullScreen);
    pressSpecial(GLUT_KEY_F11);
    EXPECT_TRUE(state.settings.fullScreen);
}

// r, R and Home put the camera back to the start and ask for its matrix;
// the settings stay as they were.
TEST_F(Keyboard, ResetViewRestoresTheCameraOnly) {
    const std::pair<const char *, std::function<void()>> resets[] = {
        {"r", [this] { press("r"); }},
        {"R", [this] { press("R"); }},
        {"Home", [this] { pressSpecial(GLUT_KEY_HOME); }},
    };
    for (const auto &reset : resets) {
        SCOPED_TRACE(reset.first);
        state = ViewerState();
        press("tdlw++h");
        state.camera.yaw = 35.0f;
        state.camera.pitch = -12.0f;
        state.camera.position[0] = 1.5f;
        state.camera.position[2] = -3.0f;
        ViewerState expected = state;
        expected.camera = Camera();
        expected.requests.cameraReload = true;
        reset.second();
        expectSameKeyFields(state, expected);
    }
}

// 1 to 4 put the camera at the preset views and ask for its matrix, from
// wherever it was; 1 is the start view, as r gives it. The settings stay.
TEST_F(Keyboard, NumberKeysChooseThePresetViewsAndKeepTheSettings) {
    for (char view = '1'; view <= '4'; ++view) {
        SCOPED_TRACE(view);
        state = ViewerState();
        press("tc++");
        state.camera.yaw = -41.0f;
        state.camera.position[1] = 2.0f;
        ViewerState expected = state;
        expected.camera = views[view - '1'];
        expected.requests.cameraReload = true;
        press(std::string(1, view));
        expectSameKeyFields(state, expected);
    }
    // Checked bit for bit: the start view as 1 gives it is the start's camera.
    press("1");
    EXPECT_TRUE(sameRecord(state.camera, Camera()));
}

TEST_F(Keyboard, CompareTogglesAndLeavesTheRestAlone) {
    press("c");
    ViewerState expected = ViewerState();
    expected.settings.compare = true;
    expectSameKeyFields(state, expected);
    press("C");
    expectSameKeyFields(state, ViewerState());
}

// F5 asks for every watched file to be loaded again, and changes nothing else.
TEST_F(Keyboard, F5AsksForAReloadOfEverything) {
    pressSpecial(GLUT_KEY_F5);
    ViewerState expected = ViewerState();
    expected.requests.reloadAll = true;
    expectSameKeyFields(state, expected);
}

// Every key the table names, and the upper case of its letters, which count
// as the same key.
std::vector<std::pair<Key, const Control *>> keysOfTheTable() {
    std::vector<std::pair<Key, const Control *>> keys;
    for (const Control &control : CONTROLS) {
        for (const Key &key : control.keys) {
            if (key.code == 0)
                continue;
            keys.push_back({key, &control});
            if (!key.special && key.code >= 'a' && key.code <= 'z')
                keys.push_back({Key{key.code - 'a' + 'A'}, &control});
        }
    }
    return keys;
}

// Each key of the table, pressed on a state, does what its row's action does
// to the same state, from the defaults and from a state where every
// setting and request is changed; and from the defaults it changes something.
TEST_F(Keyboard, EveryKeyDoesWhatItsRowSays) {
    ViewerState changed = ViewerState();
    changed.settings.textureSet = 2;
    changed.settings.parallaxBias = -0.1f;
    changed.settings.animateLights = false;
    changed.settings.showDetail = false;
    changed.settings.wireframe = true;
    changed.settings.showHelp = true;
    changed.settings.fullScreen = true;
    changed.settings.parallaxMethod = 3;
    changed.settings.shadows = true;
    changed.settings.marchLayers = 64;
    changed.settings.compare = true;
    changed.camera.yaw = 30.0f;
    changed.requests.screenshot = true;
    for (const auto &[key, control] : keysOfTheTable()) {
        SCOPED_TRACE(keyName(key) + " of " + controlInput(*control));
        for (const ViewerState &start : {ViewerState(), changed}) {
            state = start;
            pressKey(targets(state), key);
            ViewerState expected = start;
            const Key asInTheTable = key.code >= 'A' && key.code <= 'Z' && !key.special
                                         ? Key{key.code - 'A' + 'a'}
                                         : key;
            control->act(targets(expected), asInTheTable);
            expectSameKeyFields(state, expected);
        }
        state = ViewerState();
        pressKey(targets(state), key);
        const ViewerState defaults = ViewerState();
        EXPECT_FALSE(sameRecord(state.settings, defaults.settings) &&
                     sameRecord(state.camera, defaults.camera) &&
                     sameRecord(state.requests, defaults.requests))
            << "changes nothing";
    }
}

// Keys that are in no row, Ctrl+S among them, and the special keys other
// than F1, F5, F11 and Home; then every other character and special key
// GLUT may report.
TEST_F(Keyboard, KeysWithoutACommandChangeNothingAtAll) {
    press("xzZ09 \r\t\x13\x08@#{}");
    for (int key : {GLUT_KEY_F2, GLUT_KEY_F10, GLUT_KEY_F12, GLUT_KEY_END, GLUT_KEY_LEFT,
                    GLUT_KEY_PAGE_UP, GLUT_KEY_INSERT}) {
        pressSpecial(key);
    }
    expectSameKeyFields(state, ViewerState());

    std::set<std::pair<int, bool>> tableKeys;
    for (const auto &entry : keysOfTheTable())
        tableKeys.insert({entry.first.code, entry.first.special});
    int pressed = 0;
    for (bool isSpecial : {false, true}) {
        for (int code = 1; code < 256; ++code) {
            if (tableKeys.count({code, isSpecial}))
                continue;
            pressKey(targets(state), Key{code, isSpecial});
            ++pressed;
        }
    }
    expectSameKeyFields(state, ViewerState());
    EXPECT_GT(pressed, 400);
}

} // namespace
