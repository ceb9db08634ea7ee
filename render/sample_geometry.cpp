// Drawing the sample object from its display list.
#include "render/sample_geometry.h"
#include "app/viewer_state.h"
#include "platform/gl.h"

namespace {

void texCoords(const SampleVertex &v) {
    glMultiTexCoord2fARB(GL_TEXTURE1_ARB, v.texCoord[0], v.texCoord[1]);
    glMultiTexCoord2fARB(GL_TEXTURE0_ARB, v.texCoord[0], v.texCoord[1]);
}

// The tangent frame rides in texture coordinate sets 2 (bitangent) and 3
// (tangent), where the vertex programs read it.
void drawPanel() {
    const std::vector<SampleVertex> vertices = panelVertices();
    const SampleVertex &first = vertices.front();
    glBegin(GL_TRIANGLE_STRIP);
    glMultiTexCoord2fARB(GL_TEXTURE1_ARB, first.texCoord[0], first.texCoord[1]);
    glMultiTexCoord3fvARB(GL_TEXTURE2_ARB, first.bitangent);
    glMultiTexCoord3fvARB(GL_TEXTURE3_ARB, first.tangent);
    glNormal3fv(first.normal);
    glMultiTexCoord2fARB(GL_TEXTURE0_ARB, first.texCoord[0], first.texCoord[1]);
    glVertex3fv(first.position);
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        texCoords(vertices[i]);
        glVertex3fv(vertices[i].position);
    }
    glEnd();
}

void drawRing() {
    const std::vector<SampleVertex> vertices = ringVertices();
    glPushMatrix();
    glTranslatef(2.0f, 0.0f, 0.0f);
    glBegin(GL_TRIANGLE_STRIP);
    glMultiTexCoord3fvARB(GL_TEXTURE2_ARB, vertices.front().bitangent);
    for (std::size_t i = 0; i < vertices.size(); i += 2) {
        glMultiTexCoord3fvARB(GL_TEXTURE3_ARB, vertices[i].tangent);
        glNormal3fv(vertices[i].normal);
        for (std::size_t k = i; k < i + 2; ++k) { // bottom, then top
            texCoords(vertices[k]);
            glVertex3fv(vertices[k].position);
        }
    }
    glEnd();
    glPopMatrix();
}

} // namespace

void drawSampleGeometry() {
    if (viewer.geometryListBuilt) {
        glCallList(SAMPLE_GEOMETRY_LIST);
        return;
    }
    glNewList(SAMPLE_GEOMETRY_LIST, GL_COMPILE_AND_EXECUTE);
    drawPanel();
    drawRing();
    glEndList();
    viewer.geometryListBuilt = 1;
}
