// A running viewer whose lights are stopped, so that only input changes its picture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/harness.h"

namespace e2e {

// The four sample rows, flat strips on the left and curved ones on the right.
constexpr Region SAMPLE_ROWS{60, 10, 590, 545};

// Outlines leave most of what the filled strips covered black.
bool outlined(const Bitmap &frame, int filledRowPixels);

class StillViewer : public ::testing::Test {
  protected:
    // Starts the viewer without arguments and makes it still.
    void SetUp() override;
    // Starts the viewer with these arguments, stops its lights ("l") and
    // takes the still picture.
    void startStill(const std::vector<std::string> &arguments);

    // Fails, saving the last capture, unless the picture comes back to still.
    void expectBackToStill(const std::string &after);

    Session session;
    int filledRowPixels = 0;
    Bitmap still;
};

} // namespace e2e
