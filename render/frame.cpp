// The frame's scene: labels, lights and the four shaded rows.
#include "render/frame.h"

#include "platform/gl.h"
#include "render/program_interface.h"
#include "render/sample_geometry.h"

namespace {

constexpr float LABEL_SCALE = 0.0015f;
// Display lists of the labels: for each parallax method, without and with the
// "detail " prefix.
constexpr int LABEL_LIST_COUNT = 2 * PARALLAX_METHOD_COUNT;

void resetPipeline() {
    glActiveTextureARB(DETAIL_UNIT);
    glDisable(GL_TEXTURE_2D);
    glActiveTextureARB(COLOUR_UNIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glDisable(GL_LIGHTING);
}

// Compiles the four labels into two display lists per parallax method:
// labelLists + 2 x method without and the one after it with the "detail "
// prefix.
void buildLabelLists(GLObjects &gl) {
    // The GL hands out the lowest free names, and the sample object's fixed
    // name is not taken before its list is first compiled: skip it.
    gl.labelLists = glGenLists(LABEL_LIST_COUNT + 1);
    if (gl.labelLists == SAMPLE_GEOMETRY_LIST) {
        ++gl.labelLists;
    }
    for (int list = 0; list < LABEL_LIST_COUNT; ++list) {
        glNewList(gl.labelLists + list, GL_COMPILE);
        for (const Row &row : ROWS) {
            glPushMatrix();
            glTranslatef(LABEL_X, labelY(row), 0.0f);
            glScalef(LABEL_SCALE, LABEL_SCALE, LABEL_SCALE);
            if (list % 2) {
                drawString("detail ");
            }
            drawString(rowLabel(row, list / 2).c_str());
            glPopMatrix();
        }
        glEndList();
    }
}

// Replayed from the display lists compiled on the first frame, rather than
// issued character by character every frame.
void drawLabels(const Settings &settings, GLObjects &gl) {
    if (gl.labelLists == 0) {
        buildLabelLists(gl);
    }
    glCallList(gl.labelLists + 2 * settings.parallaxMethod + settings.showDetail);
}

// Binds the current set's colour, detail and normal-map textures to units 0,
// 1 and 2, and its height samples to unit 3. Also turns on the
// fixed-function texturing of unit 0 and, with detail on, of unit 1, whose
// coordinates it scales by the set's detail scale.
void bindTextureSet(const Settings &settings, const TextureSetList &textureSets,
                    const GLObjects &gl) {
    const unsigned int *names = gl.textureNames[settings.textureSet];
    const float detailScale = textureSetAt(textureSets, settings.textureSet).detailScale;

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, names[TEXTURE_COLOUR]);

    glActiveTextureARB(DETAIL_UNIT);
    glBindTexture(GL_TEXTURE_2D, names[TEXTURE_DETAIL]);
    if (settings.showDetail) {
        glEnable(GL_TEXTURE_2D);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glScalef(detailScale, detailScale, 1.0f);
        glMatrixMode(GL_MODELVIEW);
    }

    // Only the fragment programs read units 2 and 3; they are never enabled.
    glActiveTextureARB(HEIGHT_SAMPLES_UNIT);
    glBindTexture(GL_TEXTURE_2D, gl.heightSampleTextures[settings.textureSet]);
    glActiveTextureARB(NORMAL_MAP_UNIT);
    glBindTexture(GL_TEXTURE_2D, names[TEXTURE_HEIGHT]);
}

// The fragment programs' (scale, bias, detail scale), scale being -2 x bias.
void setParallaxParameters(const Settings &settings, const TextureSetList &textureSets) {
    const float detailScale = textureSetAt(textureSets, settings.textureSet).detailScale;
    glProgramEnvParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, PARALLAX_PARAMETER,
                               -2.0f * settings.parallaxBias, settings.parallaxBias, detailScale,
                               0.0f);
}

void drawRows(const Row (&rows)[ROW_COUNT], const Settings &settings, GLObjects &gl,
              RowTimers &rowTimers, FrameStatistics &statistics) {
    const MethodVariant variant = methodVariant(settings);
    glPolygonMode(GL_FRONT_AND_BACK, settings.wireframe ? GL_LINE : GL_FILL);
    glPushMatrix();
    startRowTimers(rowTimers, statistics, settings.showHelp);
    float placedY = 0.0f;
    for (int index = 0; index < ROW_COUNT; ++index) {
        const Row &row = rows[index];
        beginRowTimer(rowTimers, index);
        if (row.technique != FIXED_FUNCTION) {
            glEnable(GL_VERTEX_PROGRAM_ARB);
            glBindProgramARB(GL_VERTEX_PROGRAM_ARB, gl.vertexPrograms[vertexSlot(row)]);
            glEnable(GL_FRAGMENT_PROGRAM_ARB);
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB,
                             gl.fragmentPrograms[fragmentPair(row, variant) + settings.showDetail]);
        }
        glTranslatef(0.0f, row.offsetY - placedY, 0.0f);
        placedY = row.offsetY;
        drawSampleGeometry(gl);
        endRowTimer(rowTimers);
    }
    glPopMatrix();
}

} // namespace

void drawString(const char *text) {
    // Draws what one glutStrokeCharacter per byte would: only a line feed,
    // which no label holds, is treated differently.
    glutStrokeString(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char *>(text));
}

void drawScene(const Row (&rows)[ROW_COUNT], const Settings &settings,
               const TextureSetList &textureSets, GLObjects &gl, LightAnimation &lights,
               RowTimers &rowTimers, FrameStatistics &statistics) {
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    resetPipeline();
    drawLabels(settings, gl);

    if (settings.animateLights) {
        advanceLights(lights);
    }
    placeLights(lights);
    glEnable(GL_LIGHTING); // for the rows; labels and markers are drawn unlit
    bindTextureSet(settings, textureSets, gl);
    setParallaxParameters(settings, textureSets);
    drawRows(rows, settings, gl, rowTimers, statistics);
}
