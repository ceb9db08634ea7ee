// The options that set what the keys set, and the command line that the log
// gives after a screenshot, which must show the same state again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/shown_command_line.h"
#include "app/start_options.h"
#include "input/controls.h"
#include "input/keyboard.h"
#include "render/preset_views.h"
#include "tests/same_record.h"

namespace {

// The state a command line starts the viewer in, as the entry function
// makes it: the user's set first, when files are given (here a stand-in:
// what the files hold is no business of these options), then the options.
ViewerState startedWith(const std::vector<std::string> &arguments) {
    const CommandLine commandLine = parseCommandLine(arguments);
    // A line that does not parse to Run fails here with the parser's own error text in the
    // message, but a state is still built and returned, so the caller's comparisons also run and
    // report.
    EXPECT_EQ(commandLine.action, CommandLineAction::Run) << commandLine.error;
    ViewerState state = ViewerState();
    if (commandLine.material) {
        addUserTextureSet(state, UserTextureSet{});
    }
    // Applied after the user's set is added, so an option such as --set brick can still override
    // the user's set being shown first.
    applyStartOptions(state, commandLine);
    return state;
}

// The bias after presses of + (negative) or - (positive) from the start's.
float biasAfterKeys(int presses) {
    Settings settings = Settings();
    // std::abs gives the number of presses, and the sign picks the step: -3 applies -BIAS_STEP
    // three times, 2 applies +BIAS_STEP twice, and 0 leaves the start's bias. Stepping through
    // stepParallaxBias gives the exact float the keys produce, not an arithmetic approximation.
    for (int press = 0; press < std::abs(presses); ++press)
        stepParallaxBias(settings, presses < 0 ? -BIAS_STEP : BIAS_STEP);
    return settings.parallaxBias;
}

// Each case runs a command line through startedWith and compares settings and camera with a
// default state that the case's expect function has changed. An empty function means the option
// must leave the start as it is, as --method offset and --view 1 do.
TEST(StartOptions, EachSetsWhatItsKeySets) {
    Camera turned;
    turned.position[0] = 1.0f;
    turned.position[1] = 2.0f;
    turned.position[2] = -3.5f;
    turned.yaw = 45.0f;
    turned.pitch = -10.25f;
    // expect must be a captureless lambda so it converts to a plain function pointer. It edits a
    // default state into the one the arguments should give.
    const struct {
        std::vector<std::string> arguments;
        void (*expect)(ViewerState &);
    } cases[] = {
        {{}, [](ViewerState &) {}},
        {{"--method", "relief"}, [](ViewerState &s) { s.settings.parallaxMethod = 3; }},
        {{"--method=steep"}, [](ViewerState &s) { s.settings.parallaxMethod = 1; }},
        {{"--method", "offset"}, [](ViewerState &) {}},
        {{"--layers", "64"}, [](ViewerState &s) { s.settings.marchLayers = 64; }},
        {{"--layers=4"}, [](ViewerState &s) { s.settings.marchLayers = 4; }},
        // A bias the keys reach is the one they reach, to the bit.
        {{"--bias", "-0.05"}, [](ViewerState &s) { s.settings.parallaxBias = biasAfterKeys(-6); }},
        {{"--bias", "-0.1"}, [](ViewerState &s) { s.settings.parallaxBias = -0.1f; }},
        {{"--bias", "-0.015"}, [](ViewerState &s) { s.settings.parallaxBias = biasAfterKeys(1); }},
        {{"--bias", "0"}, [](ViewerState &s) { s.settings.parallaxBias = 0.0f; }},
        {{"--bias", "-0"}, [](ViewerState &s) { s.settings.parallaxBias = 0.0f; }},
        {{"--bias=-0.0123"}, [](ViewerState &s) { s.settings.parallaxBias = -0.0123f; }},
        {{"--shadows"}, [](ViewerState &s) { s.settings.shadows = true; }},
        {{"--no-detail"}, [](ViewerState &s) { s.settings.showDetail = false; }},
        {{"--no-animation"}, [](ViewerState &s) { s.settings.animateLights = false; }},
        {{"--wireframe"}, [](ViewerState &s) { s.settings.wireframe = true; }},
        {{"--compare"}, [](ViewerState &s) { s.settings.compare = true; }},
        {{"--set", "roots"}, [](ViewerState &s) { s.settings.textureSet = 2; }},
        {{"--set=rockwall"}, [](ViewerState &s) { s.settings.textureSet = 1; }},
        {{"--view", "3"}, [](ViewerState &s) { s.camera = presetViews(TECHNIQUE_ROWS)[2]; }},
        // A view looks at the rows shown, whichever option comes first.
        {{"--view", "2", "--compare"},
         [](ViewerState &s) {
             // With --compare the view number indexes METHOD_ROWS. Without it, as in the --view 3
             // case, it indexes TECHNIQUE_ROWS. --view 2 is index 1.
             s.settings.compare = true;
             s.camera = presetViews(METHOD_ROWS)[1];
         }},
        {{"--compare", "--view=2"},
         [](ViewerState &s) {
             s.settings.compare = true;
             s.camera = presetViews(METHOD_ROWS)[1];
         }},
        {{"--view", "1"}, [](ViewerState &) {}},
        {{"--camera", "1,2,-3.5,45,-10.25"},
         [](ViewerState &s) {
             // The five comma-separated numbers go in order to position x, y and z, then yaw and
             // pitch.
             s.camera.position[0] = 1.0f;
             s.camera.position[1] = 2.0f;
             s.camera.position[2] = -3.5f;
             s.camera.yaw = 45.0f;
             s.camera.pitch = -10.25f;
         }},
        // The last view given counts.
        {{"--camera", "1,2,-3.5,45,-10.25", "--view", "4"},
         [](ViewerState &s) { s.camera = presetViews(TECHNIQUE_ROWS)[3]; }},
        // After "--" an option's name is a file's.
        {{"--", "--compare"}, [](ViewerState &s) { s.settings.textureSet = USER_TEXTURE_SET; }},
        {{"--shadows", "--layers", "8", "--method", "occlusion", "--no-detail", "--set", "brick"},
         [](ViewerState &s) {
             // --set brick changes nothing here because brick is set 0, the start's set. Occlusion
             // is method 2.
             s.settings.shadows = true;
             s.settings.marchLayers = 8;
             s.settings.parallaxMethod = 2;
             s.settings.showDetail = false;
         }},
    };
    for (const auto &c : cases) {
        // The arguments are joined into one trace string, so a failing case names its command
        // line.
        std::string arguments;
        for (const std::string &argument : c.arguments)
            arguments += argument + " ";
        SCOPED_TRACE(arguments);
        const ViewerState state = startedWith(c.arguments);
        // The expected state starts from the same default as startedWith, so each lambda need only
        // state what the options change.
        ViewerState expected = ViewerState();
        c.expect(expected);
        EXPECT_TRUE(sameRecord(state.settings, expected.settings));
        EXPECT_TRUE(sameRecord(state.camera, expected.camera));
    }
}

// Every method of the methods' table is one --method NAME away, by its short
// name, and --help, the README (synopsis and options table) and the man page
// name them all: a method added to the table is missed in no list of them.
TEST(StartOptions, EveryMethodOfTheTableIsChosenByItsShortNameAndListed) {
    // choices joins the short names with | as --help, the README synopsis and the man page write
    // them. escapedChoices uses \| because the README's options table is a Markdown table, where a
    // bare | would end the cell.
    std::string choices, escapedChoices;
    for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method) {
        const std::string name = PARALLAX_METHODS[method].shortName;
        SCOPED_TRACE(name);
        // A method's index in PARALLAX_METHODS is its parallaxMethod value, so the name at index 2
        // must set method 2.
        EXPECT_EQ(startedWith({"--method", name}).settings.parallaxMethod, method);
        choices += (method == 0 ? "" : "|") + name;
        escapedChoices += (method == 0 ? "" : "\\|") + name;
    }
    const auto fileText = [](const std::string &path) {
        // Paths are relative to SOURCE_DIR. A file that cannot be opened fails the expectation and
        // reads as an empty string, so its search below fails too and names the list.
        std::ifstream file(std::string(SOURCE_DIR) + "/" + path);
        EXPECT_TRUE(file) << path;
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // The README is read once and searched for two forms: the synopsis and the options table.
    const std::string readme = fileText("README.md");
    const struct {
        std::string where, text, expected;
    } lists[] = {
        {"--help", startOptionsUsage(), "--method " + choices + "\n"},
        {"README synopsis", readme, "[--method " + choices + "]"},
        {"README options", readme, "`--method " + escapedChoices + "`"},
        {"man page", fileText("packaging/parallax-viewer.1.in"),
         "\\-\\-method \" " + choices + "\""},
    };
    // find checks only that the text is present. The expected text may sit anywhere in the
    // document.
    for (const auto &list : lists)
        EXPECT_NE(list.text.find(list.expected), std::string::npos)
            << list.where << " lacks " << list.expected;
}

// With the user's files their set is shown first, unless --set names another.
TEST(StartOptions, SetChoosesAmongTheUsersAndTheBuiltInSets) {
    EXPECT_EQ(startedWith({"c.png", "h.png"}).settings.textureSet, USER_TEXTURE_SET);
    // One file with --set user is accepted here. --set user with no file at all is an error in the
    // next test.
    EXPECT_EQ(startedWith({"--set", "user", "c.png"}).settings.textureSet, USER_TEXTURE_SET);
    // --set after the files still wins over the user's set being shown first.
    EXPECT_EQ(startedWith({"c.png", "h.png", "--set", "roots"}).settings.textureSet, 2);
    const ViewerState state = startedWith({"--set", "brick", "c.png", "h.png"});
    EXPECT_EQ(state.settings.textureSet, 0);
    // Naming a built-in set still adds the user's set, so the list holds MOST_TEXTURE_SETS sets.
    // Only the shown set changes.
    EXPECT_EQ(state.textureSets.count, MOST_TEXTURE_SETS);
    // Files whose material could not be used add no set: brick is shown.
    ViewerState unusable = ViewerState();
    // No user set is added before the options are applied, as when the files' material could not
    // be used. --set user then has nothing to choose, and set 0 stays.
    applyStartOptions(unusable, parseCommandLine({"--set", "user", "gone.png"}));
    EXPECT_EQ(unusable.settings.textureSet, 0);
}

// A wrong value gets one line naming what the option takes; the choices
// come from the tables they choose from.
TEST(StartOptions, AWrongValueIsNamedWithTheChoices) {
    // The expected method list is built from PARALLAX_METHODS, so adding a method changes the
    // message without editing these cases.
    std::vector<std::string> methods;
    for (const ParallaxMethod &method : PARALLAX_METHODS)
        methods.push_back(method.shortName);
    // The check below wraps every message in "parallax-viewer: " and this hint.
    const std::string hint = " (try parallax-viewer --help)";
    const std::string camera = "five numbers X,Y,Z,YAW,PITCH";
    // Each case is a different way a value is refused. They cover letter case (Relief), a leading
    // zero (016), both ends of the bias range, nan, a leading blank, an empty value after =, too
    // few or too many camera fields, an empty, infinite or trailing-junk field, and a value given
    // to a flag.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--method", "bogus"},
         "option '--method' takes " + listInWords(methods) + ", not 'bogus'"},
        {{"--method", "Relief"},
         "option '--method' takes " + listInWords(methods) + ", not 'Relief'"},
        {{"--method"}, "option '--method' needs a value"},
        {{"--layers", "12"}, "option '--layers' takes 4, 8, 16, 32 or 64, not '12'"},
        {{"--layers", "016"}, "option '--layers' takes 4, 8, 16, 32 or 64, not '016'"},
        {{"--bias", "0.01"}, "option '--bias' takes a number from -0.1 to 0, not '0.01'"},
        {{"--bias", "-0.11"}, "option '--bias' takes a number from -0.1 to 0, not '-0.11'"},
        {{"--bias", "nan"}, "option '--bias' takes a number from -0.1 to 0, not 'nan'"},
        {{"--bias", " -0.02"}, "option '--bias' takes a number from -0.1 to 0, not ' -0.02'"},
        {{"--bias="}, "option '--bias' takes a number from -0.1 to 0, not ''"},
        {{"--set", "rock wall"},
         "option '--set' takes brick, rockwall, roots or user, not 'rock wall'"},
        {{"--set", "user"}, "option '--set user' needs an image"},
        {{"--view", "0"}, "option '--view' takes 1, 2, 3 or 4, not '0'"},
        {{"--view", "2.0"}, "option '--view' takes 1, 2, 3 or 4, not '2.0'"},
        {{"--camera", "1,2,3,4"}, "option '--camera' takes " + camera + ", not '1,2,3,4'"},
        {{"--camera", "1,2,3,4,5,6"}, "option '--camera' takes " + camera + ", not '1,2,3,4,5,6'"},
        {{"--camera", "1,2,,4,5"}, "option '--camera' takes " + camera + ", not '1,2,,4,5'"},
        {{"--camera", "1,2,3,4,inf"}, "option '--camera' takes " + camera + ", not '1,2,3,4,inf'"},
        {{"--camera", "1,2,3,4,5x"}, "option '--camera' takes " + camera + ", not '1,2,3,4,5x'"},
        {{"--shadows=yes"}, "option '--shadows' takes no value"},
        {{"--compare", "--no-detail=1"}, "option '--no-detail' takes no value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        const CommandLine commandLine = parseCommandLine(c.arguments);
        // Every case must give Error, never Run, and the exact one-line message.
        EXPECT_EQ(commandLine.action, CommandLineAction::Error);
        EXPECT_EQ(commandLine.error, "parallax-viewer: " + c.error + hint);
    }
}

// Splits a line as a POSIX shell does, for the quoting shellQuoted uses:
// blanks between words, single quotes around any text, a backslash before
// a character taken as it is.
std::vector<std::string> shellWords(const std::string &line) {
    // Example: 'it'\''s.png' gives "it" from the first quotes, then ' from the backslash, then
    // "s.png" from the second quotes, which together make one word, it's.png.
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false, escaped = false;
    for (char c : line) {
        if (escaped) {
            word += c;
            escaped = false;
        } else if (quoted) {
            if (c == '\'')
                quoted = false;
            else
                word += c;
        } else if (c == '\'') {
            // Setting inWord when a quote opens makes '' give one empty word rather than none. The
            // "" case relies on this.
            quoted = inWord = true;
        } else if (c == '\\') {
            // A backslash also starts a word, and the next character is appended whatever it is, a
            // quote or a blank included.
            escaped = inWord = true;
        } else if (c == ' ') {
            // Blanks in a row push nothing after the first, because inWord is already false.
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it, so it is pushed here.
    if (inWord)
        words.push_back(word);
    return words;
}

// Each case is checked both ways: the exact quoted text, and that splitting it back gives the one
// original argument. Names made only of letters, digits and characters such as / - _ . , : = + @ %
// stay bare, while a blank, quote, $, *, ~ or an empty name gets quotes.
TEST(ShownCommandLine, QuotesWhatAShellWouldReadOtherwise) {
    const struct {
        std::string argument, quoted;
    } cases[] = {
        {"stones.png", "stones.png"},
        {"/tmp/a-b_c/d.e,f:g=h+i@j%k", "/tmp/a-b_c/d.e,f:g=h+i@j%k"},
        {"my stones.png", "'my stones.png'"},
        {"it's.png", "'it'\\''s.png'"},
        {"$HOME*.png", "'$HOME*.png'"},
        {"", "''"},
        {"~", "'~'"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(shellQuoted(c.argument), c.quoted);
        EXPECT_EQ(shellWords(c.quoted), std::vector<std::string>{c.argument});
    }
}

// The line names only what differs from the start, shortly, and reads back
// as the same bias and camera, to the bit.
TEST(ShownCommandLine, NamesWhatDiffersFromTheStart) {
    ViewerState state = ViewerState();
    // 700 x 600 gives no -geometry, unlike 640 x 480 below, so it is taken as the start's size.
    EXPECT_EQ(shownCommandLine(state, 700, 600), "parallax-viewer");
    state.settings.parallaxBias = biasAfterKeys(-2);
    state.settings.textureSet = 1;
    state.settings.compare = true;
    // With compare on, METHOD_ROWS index 1 is written back as --view 2. The expected text fixes
    // the order: set, bias, compare, view, then -geometry.
    state.camera = presetViews(METHOD_ROWS)[1];
    EXPECT_EQ(shownCommandLine(state, 640, 480),
              "parallax-viewer --set rockwall --bias -0.03 --compare --view 2 -geometry 640x480");
    state = ViewerState();
    state.camera.yaw = 80.0f;
    state.camera.position[0] = 0.1f;
    // A camera that matches no preset is written as --camera with short numbers, 0.1 rather than
    // its long float expansion. The -8 is the start position's unchanged z.
    EXPECT_EQ(shownCommandLine(state, 700, 600), "parallax-viewer --camera 0.1,0,-8,80,0");
    // Every bias the keys reach is written as the step it is.
    for (int presses = -16; presses <= 4; ++presses) {
        // Each bias from -16 to 4 presses must print in at most six characters, like -0.015.
        const float bias = biasAfterKeys(presses);
        const std::string text = biasText(bias);
        EXPECT_LE(text.size(), 6u) << text;
        // std::stod reads the text as a double, and keyStepBias turns it into the key step's
        // float. EXPECT_EQ demands equal bits, not closeness.
        EXPECT_EQ(keyStepBias(std::stod(text)), bias) << text;
    }
}

// Round trip: build a state, write its line, split it as a shell would, start again from those
// words, then compare settings, camera, set arguments, window size and file options.
TEST(ShownCommandLine, StartsTheViewerInTheSameState) {
    Camera odd;
    // 0.1f + 0.2f, -1e-7f, a large yaw and a pitch near -90 need many digits or an exponent to
    // come back exactly. The round trip must still give the same bits.
    odd.position[0] = 0.1f + 0.2f;
    odd.position[1] = -1e-7f;
    odd.position[2] = -7.654321f;
    odd.yaw = 1234.5677f;
    odd.pitch = -89.99999f;
    const struct {
        const char *name;
        std::vector<std::string> startArguments;
        void (*change)(ViewerState &);
        int width, height;
    } cases[] = {
        {"the start", {}, [](ViewerState &) {}, 700, 600},
        {"every setting",
         {},
         [](ViewerState &s) {
             s.settings.textureSet = 2;
             s.settings.parallaxBias = -0.0123456f;
             s.settings.animateLights = false;
             s.settings.showDetail = false;
             s.settings.wireframe = true;
             s.settings.parallaxMethod = 3;
             s.settings.shadows = true;
             s.settings.marchLayers = 4;
             s.settings.compare = true;
             s.camera = presetViews(METHOD_ROWS)[3];
         },
         1280,
         1024},
        {"an orbited camera",
         {},
         [](ViewerState &s) {
             // orbitCamera moves the camera off every preset, so the line must carry --camera with
             // its exact values.
             orbitCamera(s.camera, SCENE_CENTRE, 33.3f, -12.1f);
             // -0.1 is the lowest bias that --bias takes.
             s.settings.parallaxBias = -0.1f;
         },
         320,
         240},
        {"the user's files, brick shown",
         {"--normal-map", "my normals.png", "--depth", "--", "-c.png", "it's.png"},
         [](ViewerState &s) { s.settings.textureSet = 0; },
         700,
         600},
        {"the user's files, theirs shown",
         {"c.png", "--height-scale=2.5", "h.png"},
         [](ViewerState &s) { s.settings.marchLayers = 32; },
         700,
         601},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ViewerState state = startedWith(c.startArguments);
        c.change(state);
        // Only "the start" case gets the odd camera, set after its change, so the other cases keep
        // their preset or orbited camera.
        if (std::string(c.name) == "the start")
            state.camera = odd;
        const std::string line = shownCommandLine(state, c.width, c.height);
        SCOPED_TRACE(line);
        // shellWords undoes shellQuoted, so file names with blanks, quotes or a leading dash come
        // back as the same words.
        std::vector<std::string> words = shellWords(line);
        ASSERT_EQ(words.front(), "parallax-viewer");
        // Dropping the program name leaves the arguments that startedWith and parseCommandLine
        // take.
        const std::vector<std::string> again(words.begin() + 1, words.end());
        const ViewerState shown = startedWith(again);
        EXPECT_TRUE(sameRecord(shown.settings, state.settings));
        EXPECT_TRUE(sameRecord(shown.camera, state.camera));
        EXPECT_EQ(shown.setArguments, state.setArguments);
        // The file options are compared on the two parsed lines: the case's start arguments and
        // the written line.
        const CommandLine first = parseCommandLine(c.startArguments);
        const CommandLine second = parseCommandLine(again);
        EXPECT_EQ(second.windowWidth, c.width);
        EXPECT_EQ(second.windowHeight, c.height);
        // ASSERT stops the case when only one line has a material, before second.material is
        // dereferenced below.
        ASSERT_EQ(second.material.has_value(), first.material.has_value());
        if (first.material) {
            // Files in order, height scale, depth flag and normal-map path must all survive the
            // quoting, for example 'my normals.png', and -c.png given after --.
            EXPECT_EQ(second.material->files, first.material->files);
            EXPECT_EQ(second.material->heightScale, first.material->heightScale);
            EXPECT_EQ(second.material->options.depth, first.material->options.depth);
            EXPECT_EQ(second.material->options.normalMapPath,
                      first.material->options.normalMapPath);
        }
    }
}

} // namespace
