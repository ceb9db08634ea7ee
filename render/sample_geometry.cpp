// Drawing the sample object from its display list.
#include "render/sample_geometry.h"

#include "platform/gl.h"
#include "render/program_interface.h"
#include "render/sample_vertices.h"

namespace {

void texCoords(const SampleVertex &v) {
    glMultiTexCoord2fARB(DETAIL_COORDS, v.texCoord[0], v.texCoord[1]);
    glMultiTexCoord2fARB(COLOUR_COORDS, v.texCoord[0], v.texCoord[1]);
}

// The tangent frame rides in two texture coordinate sets, where the vertex
// programs read it.
void drawPanel() {
    const std::vector<SampleVertex> vertices = panelVertices();
    const SampleVertex &first = vertices.front();
    glBegin(GL_TRIANGLE_STRIP);
    glMultiTexCoord2fARB(DETAIL_COORDS, first.texCoord[0], first.texCoord[1]);
    glMultiTexCoord3fvARB(BITANGENT_COORDS, first.bitangent);
    glMultiTexCoord3fvARB(TANGENT_COORDS, first.tangent);
    glNormal3fv(first.normal);
    glMultiTexCoord2fARB(COLOUR_COORDS, first.texCoord[0], first.texCoord[1]);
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
    glTranslatef(RING_CENTRE_X, 0.0f, 0.0f);
    glBegin(GL_TRIANGLE_STRIP);
    glMultiTexCoord3fvARB(BITANGENT_COORDS, vertices.front().bitangent);
    for (std::size_t i = 0; i < vertices.size(); i += 2) {
        glMultiTexCoord3fvARB(TANGENT_COORDS, vertices[i].tangent);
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

void drawSampleGeometry(GLObjects &gl) {
    if (gl.geometryListBuilt) {
        glCallList(SAMPLE_GEOMETRY_LIST);
        return;
    }
    glNewList(SAMPLE_GEOMETRY_LIST, GL_COMPILE_AND_EXECUTE);
    drawPanel();
    drawRing();
    glEndList();
    gl.geometryListBuilt = true;
}
