// GL-side costs on $DISPLAY: start-up with the built resources and with an
// empty resource folder, and the frame time at the defaults.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/init_gl.h"
#include "app/viewer_state.h"
#include "app/window.h"
#include "assets/program_table.h"
#include "bench/bench_timing.h"
#include "platform/gl.h"
#include "platform/resources.h"
#include "render/frame.h"

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    openWindow();
    glutDisplayFunc([] {});
    reshape(WINDOW_WIDTH, WINDOW_HEIGHT);

    const double startUp = medianMilliseconds(1, initGL);
    std::printf("start-up (initGL) with the built resources: %.0f ms\n", startUp);

    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "bench-empty";
    std::filesystem::create_directories(empty);
    const std::string usual = resourceFolder();
    setResourceFolder(empty.string());
    std::fprintf(stderr, "(the next %d log lines are expected)\n",
                 TEXTURE_SET_COUNT * TEXTURE_ROLE_COUNT + PROGRAM_SLOT_COUNT);
    const double emptyStartUp = medianMilliseconds(1, initGL);
    std::printf("start-up (initGL) with an empty resource folder: %.1f ms\n", emptyStartUp);
    setResourceFolder(usual);
    std::filesystem::remove_all(empty);

    // The second initGL left its empty names bound: reload the textures' set 0.
    viewer = ViewerState();
    initGL();
    for (int set = 0; set < TEXTURE_SET_COUNT; ++set) {
        viewer.textureSet = set;
        display();
        glFinish();
        const double frame = medianMilliseconds(101, [] {
            display();
            glFinish();
        });
        std::printf("frame (display + glFinish), texture set %d: median %.2f ms (101 frames)\n",
                    set, frame);
    }
    return 0;
}
