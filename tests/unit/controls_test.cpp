// The README's controls table, kept by hand, says what the viewer's table says.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "input/controls.h"

namespace {

TEST(Controls, ReadmeTableMatchesTheViewersTable) {
    std::ifstream readme(std::string(SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme);
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == "## Controls") {
            inTable = true;
        } else if (inTable && line.rfind("|---", 0) == 0) {
            continue;
        } else if (inTable && line.rfind("| ", 0) == 0) {
            line.erase(std::remove(line.begin(), line.end(), '`'), line.end());
            rows.push_back(line);
        } else if (inTable && !rows.empty()) {
            break;
        }
    }
    std::vector<std::string> expected{"| Input | Effect |"};
    for (const Control &control : CONTROLS)
        expected.push_back(std::string("| ") + control.input + " | " + control.effect + " |");
    EXPECT_EQ(rows, expected);
}

} // namespace
