// The frame's cost at the defaults against its floor: the same frame with
// every row drawn the way row 1 is (fixed function, the same textures and
// filtering), and what each program row costs above row 1. Arguments:
// [rounds].
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "bench/bench_timing.h"
#include "bench/bench_viewer.h"
#include "render/frame.h"
#include "render/rows.h"

namespace {

// 60 frames a second.
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;
constexpr double MOST_FRAME_OVER_FLOOR = 1.15;

struct Configuration {
    std::string name;
    Row rows[ROW_COUNT];
    int textureSet;
};

// The rows as the frame draws them, with those whose bit is set in
// asRowOne drawn the way row 1 is.
Configuration configuration(const std::string &name, unsigned asRowOne, int textureSet = 0) {
    Configuration c{name, {ROWS[0], ROWS[1], ROWS[2], ROWS[3]}, textureSet};
    for (int row = 0; row < ROW_COUNT; ++row) {
        if (asRowOne & (1u << row)) {
            c.rows[row].vertexSlot = ROWS[0].vertexSlot;
        }
    }
    return c;
}

// What display() costs but for the help overlay and the screenshot, which
// are off: the scene, the swap, and the GL's work finished.
double frameMilliseconds(const Configuration &c) {
    viewer.textureSet = c.textureSet;
    return milliseconds([&] {
        drawScene(c.rows);
        glutSwapBuffers();
        glFinish();
    });
}

} // namespace

int main(int argc, char **argv) {
    startBenchViewer(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 61;

    const std::vector<Configuration> configurations = {
        configuration("frame", 0),
        configuration("floor: every row as row 1", 0xe),
        configuration("row 2 as row 1", 0x2),
        configuration("row 3 as row 1", 0x4),
        configuration("row 4 as row 1", 0x8),
        configuration("frame, texture set 1", 0, 1),
        configuration("frame, texture set 2", 0, 2),
    };
    enum { FRAME, FLOOR, ROW_TWO };

    // A first frame of each configuration makes the GL's shader variants for
    // it. Then every round draws one frame of each configuration in turn, so
    // that a busy moment of the machine falls on all of them alike; the
    // figures are medians over the rounds, the ratio and the rows' costs
    // taken within each round.
    for (const Configuration &c : configurations) {
        frameMilliseconds(c);
    }
    std::vector<std::vector<double>> times(configurations.size());
    std::vector<double> ratios;
    std::vector<std::vector<double>> rowCosts(ROW_COUNT - 1);
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> roundTimes;
        for (std::size_t i = 0; i < configurations.size(); ++i) {
            roundTimes.push_back(frameMilliseconds(configurations[i]));
            times[i].push_back(roundTimes.back());
        }
        ratios.push_back(roundTimes[FRAME] / roundTimes[FLOOR]);
        for (int row = 0; row < ROW_COUNT - 1; ++row) {
            rowCosts[row].push_back(roundTimes[FRAME] - roundTimes[ROW_TWO + row]);
        }
    }

    std::printf("frame (scene + swap + glFinish), 700x600, median of %d rounds:\n", rounds);
    for (std::size_t i = 0; i < configurations.size(); ++i) {
        std::printf("  %-28s %7.2f ms\n", configurations[i].name.c_str(), median(times[i]));
    }
    for (int row = 0; row < ROW_COUNT - 1; ++row) {
        std::printf("  row %d costs above row 1      %7.2f ms\n", row + 2, median(rowCosts[row]));
    }
    std::printf("frame / floor: %.3f (goal: at most %.2f)\n", median(ratios),
                MOST_FRAME_OVER_FLOOR);
    std::printf("frame: %.2f ms (goal: under %.1f ms)\n", median(times[FRAME]), FRAME_BUDGET_MS);
    return 0;
}
