// The display callback: labels, lights and the four shaded rows.
#include "render/frame.h"

#include <cmath>

#include "app/viewer_state.h"
#include "platform/gl.h"
#include "render/frame_pacing.h"
#include "render/frame_statistics.h"
#include "render/help_overlay.h"
#include "render/row_timers.h"
#include "render/rows.h"
#include "render/sample_geometry.h"
#include "render/screenshot.h"

namespace {

constexpr float LABEL_SCALE = 0.0015f;
constexpr float LIGHT0_STEP = 0.015f; // radians per frame
constexpr float LIGHT1_STEP = 0.02f;
constexpr float TWO_PI = static_cast<float>(2.0 * M_PI);
constexpr float LIGHT_MARKER_SIZE = 3.0f;
// Display lists of the labels: without and with the "detail " prefix.
constexpr int LABEL_LIST_COUNT = 2;

// Texture units shared with the fragment programs (must match them):
// 0 colour, 1 detail, 2 normal map with height in alpha.
constexpr GLenum COLOUR_UNIT = GL_TEXTURE0_ARB;
constexpr GLenum DETAIL_UNIT = GL_TEXTURE1_ARB;
constexpr GLenum NORMAL_MAP_UNIT = GL_TEXTURE2_ARB;
// Fragment environment parameter 0 = (scale, bias, detail scale, 0); must
// match the fragment programs.
constexpr GLuint PARALLAX_PARAMETER = 0;

void resetPipeline() {
    glActiveTextureARB(DETAIL_UNIT);
    glDisable(GL_TEXTURE_2D);
    glActiveTextureARB(COLOUR_UNIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glDisable(GL_LIGHTING);
}

// Compiles the four labels into two display lists: labelLists without and
// labelLists + 1 with the "detail " prefix.
void buildLabelLists() {
    // The GL hands out the lowest free names, and the sample object's fixed
    // name is not taken before its list is first compiled: skip it.
    viewer.labelLists = glGenLists(LABEL_LIST_COUNT + 1);
    if (viewer.labelLists == SAMPLE_GEOMETRY_LIST) {
        ++viewer.labelLists;
    }
    for (int detail = 0; detail < LABEL_LIST_COUNT; ++detail) {
        glNewList(viewer.labelLists + detail, GL_COMPILE);
        for (const Row &row : ROWS) {
            glPushMatrix();
            glTranslatef(LABEL_X, labelY(row), 0.0f);
            glScalef(LABEL_SCALE, LABEL_SCALE, LABEL_SCALE);
            if (detail) {
                drawString("detail ");
            }
            drawString(row.label);
            glPopMatrix();
        }
        glEndList();
    }
}

// Replayed from the display lists compiled on the first frame, rather than
// issued character by character every frame.
void drawLabels() {
    if (viewer.labelLists == 0) {
        buildLabelLists();
    }
    glCallList(viewer.labelLists + (viewer.showDetail ? 1 : 0));
}

// Advances an angle by one step, kept in [0, 2 pi) so that the step is not
// lost in single-precision rounding after a long run.
float advanceAngle(float angle, float step) {
    angle += step;
    if (angle >= TWO_PI) {
        angle -= TWO_PI;
    }
    return angle;
}

// Light 0 circles in the plane z = 1.5, light 1 on an ellipse in x = 0.
void lightPositions(float light0[4], float light1[4]) {
    const double a0 = viewer.lightAngle0;
    const double a1 = viewer.lightAngle1;
    light0[0] = static_cast<float>(2.0 * std::cos(a0));
    light0[1] = static_cast<float>(2.0 * std::sin(a0));
    light0[2] = 1.5f;
    light0[3] = 1.0f;
    light1[0] = 0.0f;
    light1[1] = static_cast<float>(3.0 * std::cos(a1));
    light1[2] = static_cast<float>(1.5 * std::sin(a1));
    light1[3] = 1.0f;
}

// Set with the camera matrix current, so the GL keeps them in eye space and
// the lights stay put in the scene when the camera moves.
void placeLights() {
    float light0[4];
    float light1[4];
    lightPositions(light0, light1);
    glLightfv(GL_LIGHT0, GL_POSITION, light0);
    glLightfv(GL_LIGHT1, GL_POSITION, light1);

    glPointSize(LIGHT_MARKER_SIZE);
    glBegin(GL_POINTS);
    glVertex3fv(light0);
    glVertex3fv(light1);
    glEnd();
}

// Binds the current set's colour, detail and normal-map textures to units 0,
// 1 and 2. Also turns on the fixed-function texturing of unit 0 and, with
// detail on, of unit 1, whose coordinates it scales by the set's detail scale.
void bindTextureSet() {
    const unsigned int *names = viewer.textureNames[viewer.textureSet];
    const float detailScale = textureSetAt(viewer, viewer.textureSet).detailScale;

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, names[TEXTURE_COLOUR]);

    glActiveTextureARB(DETAIL_UNIT);
    glBindTexture(GL_TEXTURE_2D, names[TEXTURE_DETAIL]);
    if (viewer.showDetail) {
        glEnable(GL_TEXTURE_2D);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glScalef(detailScale, detailScale, 1.0f);
        glMatrixMode(GL_MODELVIEW);
    }

    // Only the fragment programs read the normal map; unit 2 is never enabled.
    glActiveTextureARB(NORMAL_MAP_UNIT);
    glBindTexture(GL_TEXTURE_2D, names[TEXTURE_HEIGHT]);
}

// The fragment programs' (scale, bias, detail scale), scale being -2 x bias.
void setParallaxParameters() {
    const float detailScale = textureSetAt(viewer, viewer.textureSet).detailScale;
    glProgramEnvParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, PARALLAX_PARAMETER,
                               -2.0f * viewer.parallaxBias, viewer.parallaxBias, detailScale, 0.0f);
}

void drawRows(const Row (&rows)[ROW_COUNT]) {
    glPolygonMode(GL_FRONT_AND_BACK, viewer.wireframe ? GL_LINE : GL_FILL);
    glPushMatrix();
    startRowTimers();
    float placedY = 0.0f;
    for (int index = 0; index < ROW_COUNT; ++index) {
        const Row &row = rows[index];
        beginRowTimer(index);
        if (row.vertexSlot != FIXED_FUNCTION) {
            glEnable(GL_VERTEX_PROGRAM_ARB);
            glBindProgramARB(GL_VERTEX_PROGRAM_ARB, viewer.vertexPrograms[row.vertexSlot]);
            glEnable(GL_FRAGMENT_PROGRAM_ARB);
            // Any non-zero flag means on; it picks a member of the pair, never an offset past it.
            const int detailMember = viewer.showDetail ? 1 : 0;
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB,
                             viewer.fragmentPrograms[fragmentPair(row) + detailMember]);
        }
        glTranslatef(0.0f, row.offsetY - placedY, 0.0f);
        placedY = row.offsetY;
        drawSampleGeometry();
        endRowTimer();
    }
    glPopMatrix();
}

} // namespace

void drawString(const char *text) {
    // Draws what one glutStrokeCharacter per byte would: only a line feed,
    // which no label holds, is treated differently.
    glutStrokeString(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char *>(text));
}

void drawScene(const Row (&rows)[ROW_COUNT]) {
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    resetPipeline();
    drawLabels();

    if (viewer.animateLights) {
        viewer.lightAngle0 = advanceAngle(viewer.lightAngle0, LIGHT0_STEP);
        viewer.lightAngle1 = advanceAngle(viewer.lightAngle1, LIGHT1_STEP);
    }
    placeLights();
    glEnable(GL_LIGHTING); // for the rows; labels and markers are drawn unlit
    bindTextureSet();
    setParallaxParameters();
    drawRows(rows);
}

void display() {
    drawScene(ROWS);
    takeRequestedScreenshot();
    drawHelpOverlay();

    glutSwapBuffers();
    countFrame(glutGet(GLUT_ELAPSED_TIME));
    requestNextFrame();
}
