// The frame's scene: labels, lights and the shaded rows.
#include "render/frame.h"

#include <algorithm>
#include <string>

#include "platform/gl.h"
#include "render/height_sample_units.h"
#include "render/program_interface.h"
#include "render/sample_geometry.h"

namespace {

constexpr float LABEL_SCALE = 0.0015f;
// Display lists of the labels, each without and with the "detail " prefix:
// the four techniques' under each parallax method, then the methods' rows.
constexpr int METHOD_ROWS_LABELS = 2 * PARALLAX_METHOD_COUNT;
constexpr int LABEL_LIST_COUNT = METHOD_ROWS_LABELS + 2;

void resetPipeline() {
    glActiveTextureARB(DETAIL_UNIT);
    glDisable(GL_TEXTURE_2D);
    glActiveTextureARB(COLOUR_UNIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glDisable(GL_LIGHTING);
}

// The label's scale: the usual one, or less for a label that would be wider
// than the panel above it.
float labelScale(const std::string &text) {
    const float length =
        glutStrokeLengthf(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char *>(text.c_str()));
    return length > 0.0f ? std::min(LABEL_SCALE, PANEL_WIDTH / length) : LABEL_SCALE;
}

// Draws the labels of a layout's rows, those that follow the settings'
// method under method, with or without the "detail " prefix.
void drawRowLabels(const RowLayout &layout, int method, bool detail) {
    glPushMatrix();
    if (layout.scale != 1.0f) {
        glScalef(layout.scale, layout.scale, layout.scale);
    }
    for (int index = 0; index < layout.count; ++index) {
        const Row &row = layout.rows[index];
        const std::string prefix = detail ? "detail " : "";
        const std::string label = rowLabel(row, method);
        const float scale = labelScale(prefix + label);
        glPushMatrix();
        glTranslatef(LABEL_X, labelY(row), 0.0f);
        glScalef(scale, scale, scale);
        drawString(prefix.c_str());
        drawString(label.c_str());
        glPopMatrix();
    }
    glPopMatrix();
}

// Compiles the labels into display lists: labelLists + 2 x method without
// and the one after it with the "detail " prefix for the four techniques'
// rows under each parallax method, and the same pair for the methods' rows
// at labelLists + METHOD_ROWS_LABELS.
void buildLabelLists(GLObjects &gl) {
    // The GL hands out the lowest free names, and the sample object's fixed
    // name is not taken before its list is first compiled: skip it.
    gl.labelLists = glGenLists(LABEL_LIST_COUNT + 1);
    if (gl.labelLists == SAMPLE_GEOMETRY_LIST) {
        ++gl.labelLists;
    }
    for (int list = 0; list < LABEL_LIST_COUNT; ++list) {
        glNewList(gl.labelLists + list, GL_COMPILE);
        if (list < METHOD_ROWS_LABELS) {
            drawRowLabels(TECHNIQUE_ROWS, list / 2, list % 2);
        } else {
            drawRowLabels(METHOD_ROWS, 0, list % 2);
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
    const int pair = settings.compare ? METHOD_ROWS_LABELS : 2 * settings.parallaxMethod;
    glCallList(gl.labelLists + pair + settings.showDetail);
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

    // Only the fragment programs read units 2 to 5; they are never enabled.
    bindHeightSamples(gl.heightSampleTextures[settings.textureSet], gl.baseLevelSamplers);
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

void drawRows(const RowLayout &rows, const Settings &settings, GLObjects &gl, RowTimers &rowTimers,
              FrameStatistics &statistics) {
    glPolygonMode(GL_FRONT_AND_BACK, settings.wireframe ? GL_LINE : GL_FILL);
    glPushMatrix();
    // The vertex programs renormalise the tangent frame, so a uniform scale
    // changes only the rows' size. (Every row of a scaled layout runs them.)
    if (rows.scale != 1.0f) {
        glScalef(rows.scale, rows.scale, rows.scale);
    }
    startRowTimers(rowTimers, statistics, settings.showHelp, rows);
    float placedY = 0.0f;
    for (int index = 0; index < rows.count; ++index) {
        const Row &row = rows.rows[index];
        beginRowTimer(rowTimers, index);
        if (row.technique != FIXED_FUNCTION) {
            glEnable(GL_VERTEX_PROGRAM_ARB);
            glBindProgramARB(GL_VERTEX_PROGRAM_ARB, gl.vertexPrograms[vertexSlot(row)]);
            glEnable(GL_FRAGMENT_PROGRAM_ARB);
            glBindProgramARB(
                GL_FRAGMENT_PROGRAM_ARB,
                gl.fragmentPrograms[fragmentPairUnder(row, settings) + settings.showDetail]);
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

void drawScene(const RowLayout &rows, const Settings &settings, const TextureSetList &textureSets,
               GLObjects &gl, LightAnimation &lights, RowTimers &rowTimers,
               FrameStatistics &statistics) {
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
