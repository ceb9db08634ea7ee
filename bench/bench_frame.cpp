// The frame's cost at the defaults against its floor: the same frame with
// every row drawn the way row 1 is (fixed function, the same textures and
// filtering), and what each program row costs above row 1. Arguments:
// [rounds].
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "bench/bench_timing.h"
#include "bench/bench_viewer.h"
#include "render/rows.h"

namespace {

// 60 frames a second.
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;
constexpr double MOST_FRAME_OVER_FLOOR = 1.15;
// Far enough above the scene to be clipped away whole.
constexpr float OFF_SCREEN_Y = 1000.0f;

struct Configuration {
    std::string name;
    RowLayout rows;
    int textureSet;
};

// The rows as the frame draws them, with those whose bit is set in
// asRowOne drawn the way row 1 is.
Configuration configuration(const std::string &name, unsigned asRowOne, int textureSet = 0) {
    Configuration c{name, TECHNIQUE_ROWS, textureSet};
    for (int row = 0; row < ROW_COUNT; ++row) {
        if (asRowOne & (1u << row)) {
            c.rows.rows[row].technique = FIXED_FUNCTION;
        }
    }
    return c;
}

// Everything but the rows: clearing, labels, light markers and the swap.
Configuration rowsOffScreen() {
    Configuration c = configuration("rows off screen", 0);
    for (int row = 0; row < c.rows.count; ++row) {
        c.rows.rows[row].offsetY = OFF_SCREEN_Y;
    }
    return c;
}

// Wall time, and the CPU time of all the process's threads (the GL's own
// included), which a busy machine disturbs less.
struct Cost {
    double wall, cpu;
};

double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// What display() costs but for the help overlay and the screenshot, which
// are off: the scene, the swap, and the GL's work finished.
Cost frameCost(const Configuration &c) {
    viewer.settings.textureSet = c.textureSet;
    const double cpuStart = cpuMilliseconds();
    const double wall = milliseconds([&] {
        drawViewerScene(c.rows);
        glutSwapBuffers();
        glFinish();
    });
    return {wall, cpuMilliseconds() - cpuStart};
}

// Medians over the rounds of a figure taken in each.
struct Figure {
    std::vector<double> wall, cpu;
    void add(double w, double c) {
        wall.push_back(w);
        cpu.push_back(c);
    }
};

void print(const std::string &name, const Figure &figure, const char *unit) {
    std::printf("  %-30s %8.2f%s %8.2f%s\n", name.c_str(), median(figure.wall), unit,
                median(figure.cpu), unit);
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
        rowsOffScreen(),
    };
    enum { FRAME, FLOOR, ROW_TWO };

    // A first frame of each configuration makes the GL's shader variants for
    // it. Then every round draws one frame of each configuration in turn, so
    // that a busy moment of the machine falls on all of them alike; the
    // figures are medians over the rounds, the ratio and the rows' costs
    // taken within each round.
    for (const Configuration &c : configurations) {
        frameCost(c);
    }
    std::vector<Figure> times(configurations.size());
    Figure ratio;
    std::vector<Figure> rowCosts(ROW_COUNT - 1);
    for (int round = 0; round < rounds; ++round) {
        std::vector<Cost> costs;
        for (std::size_t i = 0; i < configurations.size(); ++i) {
            costs.push_back(frameCost(configurations[i]));
            times[i].add(costs.back().wall, costs.back().cpu);
        }
        ratio.add(costs[FRAME].wall / costs[FLOOR].wall, costs[FRAME].cpu / costs[FLOOR].cpu);
        for (int row = 0; row < ROW_COUNT - 1; ++row) {
            rowCosts[row].add(costs[FRAME].wall - costs[ROW_TWO + row].wall,
                              costs[FRAME].cpu - costs[ROW_TWO + row].cpu);
        }
    }

    std::printf("frame (scene + swap + glFinish), 700x600, median of %d rounds:\n", rounds);
    std::printf("  %-30s %10s %10s\n", "", "wall", "CPU");
    for (std::size_t i = 0; i < configurations.size(); ++i) {
        print(configurations[i].name, times[i], " ms");
    }
    for (int row = 0; row < ROW_COUNT - 1; ++row) {
        print("row " + std::to_string(row + 2) + " costs above row 1", rowCosts[row], " ms");
    }
    print("frame / floor", ratio, "   ");
    std::printf("goals: frame under %.1f ms, frame / floor at most %.2f\n", FRAME_BUDGET_MS,
                MOST_FRAME_OVER_FLOOR);
    return 0;
}
