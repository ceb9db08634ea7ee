// GL start-up: everything that is set once and not every frame.
#include "app/init_gl.h"

#include <cstdio>
#include <cstdlib>

#include "app/input_callbacks.h"
#include "app/viewer_state.h"
#include "assets/program_loader.h"
#include "assets/texture_preload.h"
#include "assets/texture_set_loading.h"
#include "platform/alert.h"
#include "platform/gl.h"
#include "platform/swap_interval.h"
#include "render/frame_pacing.h"
#include "render/height_sample_units.h"
#include "render/lights.h"
#include "render/program_interface.h"

namespace {

const char *const REQUIRED_EXTENSIONS[] = {
    "GL_ARB_multitexture",
    "GL_ARB_vertex_program",
    "GL_ARB_fragment_program",
};

// Ends the process with status 1, after the alert, at the first missing extension.
void requireExtensions() {
    for (const char *extension : REQUIRED_EXTENSIONS) {
        if (glutExtensionSupported(extension)) {
            continue;
        }
        char message[256];
        std::snprintf(message, sizeof message,
                      "This system does not support %s.\n\n"
                      "A GeForce FX, Radeon 9600, or newer is required.",
                      extension);
        showCriticalAlert("Required OpenGL functionality is missing.", message);
        // The thread preparing the textures must not run on while the
        // process ends under it.
        abandonPreparedTextureSets();
        std::exit(1);
    }
}

void setFixedState() {
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_DITHER);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    setLightColours();
}

// With detail on, the fixed-function row adds the detail texture as a signed
// offset: colour x lighting + detail - 0.5.
void setDetailCombiner() {
    glActiveTextureARB(DETAIL_UNIT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_ADD_SIGNED_ARB);
}

void generateProgramNames() {
    glGenProgramsARB(VERTEX_PROGRAM_COUNT, viewer.gl.vertexPrograms);
    for (int pair = 0; pair < FRAGMENT_PROGRAM_COUNT; pair += 2) {
        glGenProgramsARB(2, &viewer.gl.fragmentPrograms[pair]);
    }
}

} // namespace

void initGL() {
    startFramePacing(viewer.pacing, setSwapInterval(1));
    requireExtensions();
    setFixedState();
    startLoadingTextureSets(viewer.gl, viewer.loading, viewer.messages, viewer.textureSets);
    setDetailCombiner();
    generateProgramNames();
    viewer.gl.baseLevelSamplers = makeBaseLevelSamplers();
    loadPrograms(viewer.gl, viewer.messages);
    motion(0, 0); // the initial camera
}
