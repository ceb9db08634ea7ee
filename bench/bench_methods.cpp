// The parallax methods' cost in a full-screen window: the frame with each
// method, with and without self-shadowing and at each layer count, and the
// frame of compare (a row per method) at the start's layers, with and
// without self-shadowing and at 64 layers, against the frame at the
// defaults (offset limiting in the four rows), round by round; compare's
// also against the four rows at its own settings. Arguments: [rounds]
// [width height] (1280 x 1024 unless given).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "app/window.h"
#include "bench/bench_timing.h"
#include "bench/bench_viewer.h"

namespace {

// The goals: occlusion at the start's layers at most this many frames of the
// defaults, and with self-shadowing this many.
constexpr double MOST_OCCLUSION_RATIO = 2.0;
constexpr double MOST_SHADOWED_OCCLUSION_RATIO = 3.0;
constexpr int OCCLUSION = 2; // into PARALLAX_METHODS

// The configurations' first two: the four rows at the start's settings,
// with and without self-shadowing.
enum { DEFAULTS, DEFAULTS_WITH_SHADOWS };

struct Configuration {
    std::string name;
    MethodVariant variant; // compare's rows take its layers and shadows
    bool compare = false;
    // Of compare: the configuration of the four rows under the same
    // settings (offset limiting ignores the layers).
    int fourRows = DEFAULTS;
};

std::vector<Configuration> configurations() {
    std::vector<Configuration> list = {{"defaults (offset limiting)", {0, START_LAYERS, false}},
                                       {"offset limiting, shadows", {0, START_LAYERS, true}}};
    for (int method = 1; method < PARALLAX_METHOD_COUNT; ++method) {
        for (int layers : LAYER_COUNTS) {
            for (bool shadows : {false, true}) {
                const MethodVariant variant{method, layers, shadows};
                list.push_back({std::string(PARALLAX_METHODS[method].name) + ", " +
                                    std::to_string(marchCount(variant)) +
                                    (shadows ? ", shadows" : ""),
                                variant});
            }
        }
    }
    list.push_back({"compare, a row per method", {0, START_LAYERS, false}, true, DEFAULTS});
    list.push_back({"compare, shadows", {0, START_LAYERS, true}, true, DEFAULTS_WITH_SHADOWS});
    list.push_back({"compare, 64 layers", {0, 64, false}, true, DEFAULTS});
    return list;
}

// The scene, the swap and the GL's work finished, as display() draws it but
// for the help and the screenshot, which are off.
double frameMilliseconds(const Configuration &c) {
    viewer.settings.parallaxMethod = c.variant.method;
    viewer.settings.marchLayers = c.variant.layers;
    viewer.settings.shadows = c.variant.shadows;
    viewer.settings.compare = c.compare;
    return milliseconds([] {
        drawViewerScene(rowLayout(viewer.settings.compare));
        glutSwapBuffers();
        glFinish();
    });
}

} // namespace

int main(int argc, char **argv) {
    startBenchViewer(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::atoi(argv[3]) : 1024;
    glutReshapeWindow(width, height);
    glutMainLoopEvent();
    reshape(width, height);
    viewer.settings.animateLights = false;

    // A first frame of each loads its programs and makes the GL's shader
    // variants; then each round draws every configuration once, in turn.
    const std::vector<Configuration> list = configurations();
    for (const Configuration &c : list)
        frameMilliseconds(c);
    std::vector<std::vector<double>> times(list.size()), ratios(list.size()),
        overFourRows(list.size());
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> frame;
        for (const Configuration &c : list)
            frame.push_back(frameMilliseconds(c));
        for (std::size_t i = 0; i < list.size(); ++i) {
            times[i].push_back(frame[i]);
            ratios[i].push_back(frame[i] / frame[DEFAULTS]);
            overFourRows[i].push_back(frame[i] / frame[list[i].fourRows]);
        }
    }

    std::printf("frame (scene + swap + glFinish), %dx%d, median of %d rounds; ratio to the "
                "defaults taken round by round:\n",
                width, height, rounds);
    for (std::size_t i = 0; i < list.size(); ++i)
        std::printf("  %-44s %9.2f ms  %6.2fx\n", list[i].name.c_str(), median(times[i]),
                    median(ratios[i]));
    std::printf("compare against the four rows at the same settings, round by round:\n");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].compare)
            std::printf("  %-44s %6.2fx  (four rows: %s)\n", list[i].name.c_str(),
                        median(overFourRows[i]), list[list[i].fourRows].name.c_str());
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MethodVariant &v = list[i].variant;
        if (v.method == OCCLUSION && v.layers == START_LAYERS && !list[i].compare) {
            std::printf("goal: occlusion at %d layers%s at most %.0fx the defaults: %.2fx\n",
                        START_LAYERS, v.shadows ? " with shadows" : "",
                        v.shadows ? MOST_SHADOWED_OCCLUSION_RATIO : MOST_OCCLUSION_RATIO,
                        median(ratios[i]));
        }
    }
    return 0;
}
