// The parallax methods' program texts, all generated: the start's texts as
// they were written by hand, the build's copies as the generator writes them,
// one for each entry of the program table that the hand-written texts leave,
// and each method's labels and names as the table gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "assets/program_table.h"
#include "render/rows.h"
#include "tools/programs/parallax_programs.h"

namespace {

std::string fileText(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const GeneratedText *generatedText(const std::vector<GeneratedText> &texts,
                                   const std::string &fileName) {
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const GeneratedText &text) {
        return text.fileName == fileName;
    });
    return found == texts.end() ? nullptr : &*found;
}

// Offset limiting without self-shadowing draws rows 3 and 4 at the start:
// its four texts, once written by hand, come from the generator to the byte
// (fixtures/programs holds them as they were).
TEST(ParallaxPrograms, TheStartsTextsAreAsTheyWereWrittenByHand) {
    const std::vector<GeneratedText> texts = generatedParallaxPrograms();
    for (const char *fileName :
         {"parallax.fp", "parallax_detail.fp", "bump_parallax.fp", "bump_parallax_detail.fp"}) {
        const GeneratedText *text = generatedText(texts, fileName);
        ASSERT_NE(text, nullptr) << fileName;
        const std::string handWritten =
            fileText(std::string(FIXTURE_DIR) + "/programs/" + fileName);
        ASSERT_FALSE(handWritten.empty()) << fileName;
        EXPECT_TRUE(text->text == handWritten) << fileName << " differs from the hand-written text";
    }
}

// The build writes every generated text beside the executable, as the
// generator makes it now.
TEST(ParallaxPrograms, TheBuiltTextsAreTheGenerators) {
    for (const GeneratedText &text : generatedParallaxPrograms()) {
        EXPECT_TRUE(fileText(std::string(BUILT_RESOURCES) + "/" + text.fileName) == text.text)
            << text.fileName << " beside the executable differs from what tools/programs writes";
    }
}

// Every program table text is either generated or one of the four written by
// hand in resources/; every generated text is in the table, and none is in
// resources/.
TEST(ParallaxPrograms, TableTextsAreTheHandWrittenOnesAndTheGenerated) {
    std::set<std::string> generated;
    for (const GeneratedText &text : generatedParallaxPrograms())
        generated.insert(text.fileName);
    // The hand-written texts and those loaded at start-up, spelled out
    // independently of the tables.
    const std::set<std::string> handWritten = {"bump.vp", "bump_parallax.vp", "bump.fp",
                                               "bump_detail.fp"};
    const std::set<std::string> loadedAtStart = {
        "bump.vp",     "bump_parallax.vp",   "bump.fp",          "bump_detail.fp",
        "parallax.fp", "parallax_detail.fp", "bump_parallax.fp", "bump_parallax_detail.fp"};
    std::set<std::string> tableTexts;
    for (const ProgramSlot &program : PROGRAM_TABLE) {
        tableTexts.insert(program.fileName);
        EXPECT_TRUE(generated.count(program.fileName) + handWritten.count(program.fileName) == 1)
            << program.fileName;
        EXPECT_EQ(program.loadedAtStart, loadedAtStart.count(program.fileName) == 1)
            << program.fileName;
    }
    for (const std::string &name : generated) {
        EXPECT_EQ(tableTexts.count(name), 1u) << name;
        EXPECT_FALSE(std::filesystem::exists(std::string(SOURCE_DIR) + "/resources/" + name))
            << name << " is generated: the build writes it";
    }
    for (const std::string &name : handWritten)
        EXPECT_TRUE(std::filesystem::exists(std::string(SOURCE_DIR) + "/resources/" + name))
            << name;
    // Five methods: offset limiting, and four that march at five layer (or
    // step) counts; shadows on and off; two rows; detail off and on.
    EXPECT_EQ(generated.size(), (1u + 4u * 5u) * 2u * 2u * 2u);
}

// Each variant's slots are its own, and offset limiting without shadows
// keeps today's texts in today's slots.
TEST(ParallaxPrograms, VariantsHaveSlotsOfTheirOwnAndTheStartKeepsTodays) {
    std::set<int> slots;
    for (int index = 0; index < METHOD_VARIANT_COUNT; ++index) {
        const MethodVariant variant = variantAt(index);
        EXPECT_EQ(variantIndex(variant), index);
        for (const Row &row : {ROWS[2], ROWS[3]})
            for (int detail : {0, 1})
                EXPECT_TRUE(slots.insert(fragmentPair(row, variant) + detail).second);
    }
    EXPECT_EQ(static_cast<int>(slots.size()) + 2, FRAGMENT_PROGRAM_COUNT);

    const MethodVariant start = {0, START_LAYERS, false};
    const struct {
        int slot;
        const char *fileName;
    } todays[] = {{0, "bump.fp"},          {1, "bump_detail.fp"},
                  {2, "parallax.fp"},      {3, "parallax_detail.fp"},
                  {4, "bump_parallax.fp"}, {5, "bump_parallax_detail.fp"}};
    for (const auto &today : todays)
        EXPECT_EQ(fragmentSlotEntry(today.slot).fileName, today.fileName);
    EXPECT_EQ(fragmentPair(ROWS[2], start), 2);
    EXPECT_EQ(fragmentPair(ROWS[3], start), 4);
    EXPECT_EQ(fragmentSlotEntry(fragmentPair(ROWS[3], {3, 64, true}) + 1).fileName,
              "relief_bump_parallax_detail_shadows_64.fp");
}

// Rows 3 and 4 name the method; rows 1 and 2 never change.
TEST(ParallaxPrograms, LabelsNameTheMethod) {
    const char *const expected[][ROW_COUNT] = {
        {"texture mapping", "bump mapping", "parallax mapping", "parallax bump mapping"},
        {"texture mapping", "bump mapping", "steep parallax mapping",
         "steep parallax bump mapping"},
        {"texture mapping", "bump mapping", "parallax occlusion mapping",
         "parallax occlusion bump mapping"},
        {"texture mapping", "bump mapping", "relief mapping", "relief bump mapping"},
        {"texture mapping", "bump mapping", "cone step mapping", "cone step bump mapping"},
    };
    ASSERT_EQ(PARALLAX_METHOD_COUNT, 5);
    for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method)
        for (int row = 0; row < ROW_COUNT; ++row)
            EXPECT_EQ(rowLabel(ROWS[row], method), expected[method][row]);
}

} // namespace
