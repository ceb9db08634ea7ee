// Where the memory of a long session goes: resident memory and the heap in
// use after start-up (with a set of the user's 2048 x 2048 images), after
// the frame has been drawn with each parallax method at every layer count,
// with and without shadows and detail (which loads their programs and makes
// the GL's shader variants), after drawing all of them again with each
// texture set, and round by round while F5 loads every file in use again
// (the images on their thread) and every configuration is drawn once more.
// Arguments: [rounds] (10 unless given).
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/viewer_state.h"
#include "assets/parallax_methods.h"
#include "bench/bench_viewer.h"
#include "platform/png_write.h"

namespace {

constexpr int USER_IMAGE_SIDE = 2048;

// VmRSS of this process, in MiB.
double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6) / 1024.0;
    return 0.0;
}

// What malloc has handed out and not had back, in MiB. The rest of the
// resident memory is the program and its libraries, the GL's own mappings
// and what malloc keeps free for later.
double heapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

void report(const std::string &when) {
    std::printf("  %-54s %7.1f MiB resident %7.1f MiB heap\n", when.c_str(), residentMiB(),
                heapMiB());
    std::fflush(stdout);
}

// A frame as display() draws it: the files that changed (all of them with
// reloadAll, as F5 asks), then the scene.
void drawFrame(bool reloadAll = false) {
    reloadChangedFiles(viewer.reload, viewer.gl, viewer.messages, reloadAll);
    drawViewerScene(TECHNIQUE_ROWS);
    glutSwapBuffers();
    glFinish();
}

// Every configuration of one method: its layer counts (one for offset
// limiting), shadows off and on, detail off and on.
void drawMethod(int method) {
    for (int layers : LAYER_COUNTS) {
        for (bool shadows : {false, true}) {
            for (bool detail : {false, true}) {
                viewer.settings.parallaxMethod = method;
                viewer.settings.marchLayers = layers;
                viewer.settings.shadows = shadows;
                viewer.settings.showDetail = detail;
                drawFrame();
            }
        }
        if (method == 0)
            break;
    }
}

void drawEveryMethod() {
    for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method)
        drawMethod(method);
}

// A user's image of noise, which takes its full size in every copy.
void writeNoise(const std::string &path, int samples) {
    Bitmap image{USER_IMAGE_SIDE, USER_IMAGE_SIDE, samples, {}};
    image.pixels.resize(static_cast<std::size_t>(USER_IMAGE_SIDE) * USER_IMAGE_SIDE * samples);
    unsigned state = 1;
    for (unsigned char &sample : image.pixels) {
        state = state * 1103515245u + 12345u;
        sample = static_cast<unsigned char>(state >> 24);
    }
    writePngFile(path, image);
}

} // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    char folder[] = "/tmp/bench-memory-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("bench_memory: temporary folder");
        return 1;
    }
    UserTextureSet set;
    set.name = "noise";
    set.colourPath = std::string(folder) + "/noise.png";
    set.heightPath = std::string(folder) + "/noise_height.png";
    writeNoise(set.colourPath, 3);
    writeNoise(set.heightPath, 1);
    addUserTextureSet(viewer, set);
    startBenchViewer(argc, argv);
    viewer.settings.animateLights = false;

    std::printf("memory of a session (VmRSS; malloc's blocks in use):\n");
    report("after start-up");
    for (int frame = 0; frame < 100; ++frame)
        drawFrame(); // the user's set, whose images come after the first frame
    report("after 100 frames");
    for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method) {
        drawMethod(method);
        report(std::string("after every ") + PARALLAX_METHODS[method].name + " variant");
    }
    for (int index = 0; index < viewer.textureSets.count; ++index) {
        viewer.settings.textureSet = index;
        drawEveryMethod();
    }
    report("after all of them again, with each texture set");
    for (int round = 1; round <= rounds; ++round) {
        drawFrame(true);
        drawEveryMethod();
        report("after F5 and all of them again, round " + std::to_string(round));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
