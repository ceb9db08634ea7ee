// The three techniques on real frames drawn by display(): the program pairs
// agree on a flat relief, bumps follow the tangent frame, parallax shifts the
// texture the way a relief would, and moving lights reshade without moving texels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "assets/normal_map.h"
#include "input/mouse.h"
#include "platform/gl.h"
#include "tests/gl/viewer_fixture.h"

namespace {

using Vec3 = std::array<double, 3>;

constexpr double PI = M_PI;
constexpr float HALF_PI = static_cast<float>(M_PI / 2);

// Where display() places the sample object in each row (rows numbered from 1).
constexpr float ROW_Y[5] = {0.0f, 2.25f, 0.75f, -0.75f, -2.25f};

// The synthetic images are square; 64 texels per texture unit.
constexpr int IMAGE_SIZE = 64;
constexpr float HEIGHT_SCALE = 8.0f; // the viewer's own sets use 8

// A synthetic texture image: 1 (grey), 3 (RGB) or 4 (RGBA) samples per
// texel. Row 0 is uploaded first, so it lies at t = 0 and t grows with the row.
struct Image {
    int samples = 1;
    std::vector<unsigned char> texels;
};

template <typename Value> Image greyImage(Value value) {
    Image image;
    for (int row = 0; row < IMAGE_SIZE; ++row)
        for (int column = 0; column < IMAGE_SIZE; ++column)
            image.texels.push_back(static_cast<unsigned char>(value(column, row)));
    return image;
}

Image flatImage(int value) {
    return greyImage([value](int, int) { return value; });
}

void setSamplingParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// --- Screen measurements. Pixel (column, row) counts rows from the top, as
// drawFrame() returns them; its centre is at (column + 0.5, row + 0.5).

struct ScreenPoint {
    double column, row;
};

// Where the current projection and modelview put a point.
ScreenPoint project(const Vec3 &point, bool identityModelview = false) {
    double modelview[16], projection[16], x, y, z;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (identityModelview) {
        std::fill(modelview, modelview + 16, 0.0);
        modelview[0] = modelview[5] = modelview[10] = modelview[15] = 1.0;
    }
    gluProject(point[0], point[1], point[2], modelview, projection, viewport, &x, &y, &z);
    return {x, viewport[3] - y};
}

// Inclusive pixel bounds.
struct Rect {
    int left, top, right, bottom;
};

// The pixels certainly inside a region whose four corners are given: each
// bound is the innermost of the two corners on that side.
Rect innerRect(const std::array<Vec3, 4> &corners) {
    std::array<double, 4> columns, rows;
    for (int i = 0; i < 4; ++i) {
        const ScreenPoint p = project(corners[i]);
        columns[i] = p.column;
        rows[i] = p.row;
    }
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    return {static_cast<int>(std::ceil(columns[1])), static_cast<int>(std::ceil(rows[1])),
            static_cast<int>(std::floor(columns[2])) - 1,
            static_cast<int>(std::floor(rows[2])) - 1};
}

std::string describe(const Rect &r) {
    std::ostringstream text;
    text << "columns " << r.left << "-" << r.right << ", rows " << r.top << "-" << r.bottom;
    return text.str();
}

const unsigned char *pixel(const Bitmap &frame, int column, int row) {
    return &frame.pixels[(static_cast<std::size_t>(row) * frame.width + column) * 3];
}

double brightness(const Bitmap &frame, int column, int row) {
    const unsigned char *p = pixel(frame, column, row);
    return (p[0] + p[1] + p[2]) / 3.0;
}

double meanBrightness(const Bitmap &frame, const Rect &r) {
    double sum = 0.0;
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column)
            sum += brightness(frame, column, row);
    return sum / ((r.right - r.left + 1) * (r.bottom - r.top + 1));
}

// The light markers display() draws as 3-pixel points, from the eye-space
// positions the GL keeps; measurements step around them.
std::vector<ScreenPoint> lightMarkers() {
    std::vector<ScreenPoint> markers;
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
        float position[4];
        glGetLightfv(light, GL_POSITION, position);
        markers.push_back(project({position[0], position[1], position[2]}, true));
    }
    return markers;
}

bool nearMarker(const std::vector<ScreenPoint> &markers, double column, double row) {
    constexpr double CLEARANCE = 4.0;
    return std::any_of(markers.begin(), markers.end(), [&](const ScreenPoint &m) {
        return std::abs(m.column - column) < CLEARANCE && std::abs(m.row - row) < CLEARANCE;
    });
}

// --- Scene points of the sample object in a row.

Vec3 panelPoint(int row, double x, double y) {
    return {x, ROW_Y[row] + y, 0.0};
}

// The ring at angle theta: position (2 + cos, y, sin); s grows with theta.
Vec3 ringPoint(int row, double theta, double y) {
    return {2.0 + std::cos(theta), ROW_Y[row] + y, std::sin(theta)};
}

// s per radian around the ring: 6 repeats in one turn.
constexpr double RING_S_PER_RADIAN = 6.0 / (2.0 * PI);

Vec3 minus(const Vec3 &a, const Vec3 &b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double dot(const Vec3 &a, const Vec3 &b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec3 normalised(const Vec3 &v) {
    const double length = std::sqrt(dot(v, v));
    return {v[0] / length, v[1] / length, v[2] / length};
}

// The fixture: set 0's textures replaced by synthetic ones, lights held still.
// Everything swapped is put back in TearDown, also after a failed assertion.
class Technique : public testing::Test {
  protected:
    void SetUp() override {
        ensureViewerStarted();
        resetViewerInputs();
        viewer.animateLights = 0;

        std::copy_n(viewer.textureNames[0], TEXTURE_ROLE_COUNT, savedTextures_);
        std::copy_n(viewer.vertexPrograms, VERTEX_PROGRAM_COUNT, savedVertexPrograms_);
        std::copy_n(viewer.fragmentPrograms, FRAGMENT_PROGRAM_COUNT, savedFragmentPrograms_);
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, savedDiffuse_[0]);
        glGetLightfv(GL_LIGHT1, GL_DIFFUSE, savedDiffuse_[1]);

        glGenTextures(TEXTURE_ROLE_COUNT, textures_);
        std::copy_n(textures_, TEXTURE_ROLE_COUNT, viewer.textureNames[0]);
        viewer.textureSet = 0;
        // A neutral detail texture adds 128/255 - 0.5: under half a level.
        setColour(flatImage(255));
        setDetail(flatImage(128));
        setHeight(flatImage(128));
    }

    void TearDown() override {
        std::copy_n(savedTextures_, TEXTURE_ROLE_COUNT, viewer.textureNames[0]);
        std::copy_n(savedVertexPrograms_, VERTEX_PROGRAM_COUNT, viewer.vertexPrograms);
        std::copy_n(savedFragmentPrograms_, FRAGMENT_PROGRAM_COUNT, viewer.fragmentPrograms);
        restoreLights();
        glDeleteTextures(TEXTURE_ROLE_COUNT, textures_);
        resetViewerInputs();
    }

    void setColour(const Image &image) { upload(textures_[TEXTURE_COLOUR], image); }
    void setDetail(const Image &image) { upload(textures_[TEXTURE_DETAIL], image); }

    // Stored as the frame expects it: the normal map, height in alpha.
    void setHeight(const Image &image) {
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glBindTexture(GL_TEXTURE_2D, textures_[TEXTURE_HEIGHT]);
        setSamplingParameters();
        ASSERT_TRUE(buildNormalMap(image.texels.data(), image.samples, IMAGE_SIZE, IMAGE_SIZE,
                                   HEIGHT_SCALE));
    }

    // A normal map given texel by texel: RGBA, the normal encoded as
    // trunc(n x 127 + 128), the height in alpha.
    void setNormalMap(const Image &image) { upload(textures_[TEXTURE_HEIGHT], image); }

    static void holdLights(float angle0, float angle1) {
        viewer.lightAngle0 = angle0;
        viewer.lightAngle1 = angle1;
    }

    // Light 'dark' keeps its place but gives no diffuse light.
    static void darken(int dark) {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glLightfv(GL_LIGHT0 + dark, GL_DIFFUSE, black);
    }

    void restoreLights() {
        glLightfv(GL_LIGHT0, GL_DIFFUSE, savedDiffuse_[0]);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, savedDiffuse_[1]);
    }

    // Row 2's slot runs the given vertex program and fragment pair.
    void useInRowTwo(int vertexSlot, int fragmentPair) {
        viewer.vertexPrograms[0] = savedVertexPrograms_[vertexSlot];
        viewer.fragmentPrograms[0] = savedFragmentPrograms_[fragmentPair];
        viewer.fragmentPrograms[1] = savedFragmentPrograms_[fragmentPair + 1];
    }

    // Puts the eye at a scene point, turned (yaw, or pitch, not both) to look
    // at the scene's centre. The camera matrix is R * T(-eye).
    static void placeEye(const Vec3 &eye) {
        viewer.cameraPosition[0] = static_cast<float>(-eye[0]);
        viewer.cameraPosition[1] = static_cast<float>(-eye[1]);
        viewer.cameraPosition[2] = static_cast<float>(-eye[2]);
        viewer.yaw = static_cast<float>(-std::atan2(eye[0], eye[2]) * 180.0 / PI);
        viewer.pitch = static_cast<float>(std::atan2(eye[1], eye[2]) * 180.0 / PI);
        motion(viewer.lastMouseX, viewer.lastMouseY);
    }

  private:
    void upload(GLuint name, const Image &image) {
        const GLenum format = image.samples == 4   ? GL_RGBA
                              : image.samples == 3 ? GL_RGB
                                                   : GL_LUMINANCE;
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glBindTexture(GL_TEXTURE_2D, name);
        setSamplingParameters();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(format), IMAGE_SIZE, IMAGE_SIZE, format,
                          GL_UNSIGNED_BYTE, image.texels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    GLuint textures_[TEXTURE_ROLE_COUNT] = {};
    unsigned int savedTextures_[TEXTURE_ROLE_COUNT] = {};
    unsigned int savedVertexPrograms_[VERTEX_PROGRAM_COUNT] = {};
    unsigned int savedFragmentPrograms_[FRAGMENT_PROGRAM_COUNT] = {};
    float savedDiffuse_[2][4] = {};
};

// --- 1. With height 128 everywhere the offset is 128/255 x 0.04 - 0.02,
// under a hundredth of a texel, and the normal is (0,0,1): bump, parallax and
// parallax bump must then draw the same picture. Each runs in row 2's slot,
// so that all three draw in the same place under the same lights.

TEST_F(Technique, ProgramPairsAgreeOnAFlatRelief) {
    // Ramps and checks in each channel, so that any misplaced lookup shows.
    Image colour;
    colour.samples = 3;
    for (int row = 0; row < IMAGE_SIZE; ++row)
        for (int column = 0; column < IMAGE_SIZE; ++column) {
            const bool check = ((column / 8) + (row / 8)) % 2 == 0;
            colour.texels.push_back(static_cast<unsigned char>(column * 4));
            colour.texels.push_back(static_cast<unsigned char>(check ? 220 : 60));
            colour.texels.push_back(static_cast<unsigned char>(row * 4));
        }
    setColour(colour);
    setDetail(greyImage([](int column, int row) { return (column + row) % 16 < 8 ? 96 : 160; }));
    holdLights(1.0f, 2.0f);

    const struct {
        const char *name;
        int vertexSlot, fragmentPair;
    } programs[] = {{"bump", 0, 0}, {"parallax", 1, 2}, {"parallax bump", 2, 4}};

    // Row 2's band, a little wider than the object so that the edges count too.
    const Rect band = innerRect({panelPoint(2, -3.3, -0.6), ringPoint(2, 0.0, -0.6),
                                 panelPoint(2, -3.3, 0.6), ringPoint(2, 0.0, 0.6)});
    const Rect panel = innerRect({panelPoint(2, -2.8, -0.4), panelPoint(2, -0.2, -0.4),
                                  panelPoint(2, -2.8, 0.4), panelPoint(2, -0.2, 0.4)});

    for (int detail : {0, 1}) {
        viewer.showDetail = detail;
        std::vector<Bitmap> frames;
        for (const auto &p : programs) {
            useInRowTwo(p.vertexSlot, p.fragmentPair);
            frames.push_back(drawFrame());
        }
        ASSERT_GT(meanBrightness(frames[0], panel), 30.0)
            << "row 2 is too dark to compare: " << saveForInspection(frames[0], "agree_dark");

        for (std::size_t i = 1; i < frames.size(); ++i) {
            int worst = 0, worstColumn = 0, worstRow = 0;
            for (int row = band.top; row <= band.bottom; ++row)
                for (int column = band.left; column <= band.right; ++column)
                    for (int k = 0; k < 3; ++k) {
                        const int difference = std::abs(pixel(frames[i], column, row)[k] -
                                                        pixel(frames[0], column, row)[k]);
                        if (difference > worst) {
                            worst = difference;
                            worstColumn = column;
                            worstRow = row;
                        }
                    }
            const std::string name =
                std::string(programs[i].name) + (detail ? " with detail" : " without detail");
            EXPECT_LE(worst, 3) << name << " differs from bump by " << worst << " levels at ("
                                << worstColumn << ", " << worstRow
                                << "): " << saveForInspection(frames[0], "agree_bump") << " vs "
                                << saveForInspection(frames[i], "agree_other");
        }
    }
}

// --- 2. Sawtooth ridges (slow rise, sharp drop) make most of the surface
// face down the slope: a height rising with +t tilts the normal toward -t.
// The same ridges turned round face +t. Under one light, whichever image
// faces the light is the brighter; comparing the two images at the same
// place and light cancels everything but the bumps' orientation.

constexpr int RIDGE_PERIOD = 8;   // texels: 8 ridges per texture unit
constexpr int RIDGE_HEIGHT = 112; // a rise of 16 per texel: a 27-degree slope

int sawtooth(int i) {
    return (i % RIDGE_PERIOD) * RIDGE_HEIGHT / (RIDGE_PERIOD - 1);
}

enum Axis { ALONG_S, ALONG_T };
enum Surface { PANEL, RING };

// The measured regions: the panel between x = -1.6 and -0.4, wholly on one
// side of the lights at x = -2 and at x = 0, and the ring's front just left
// of centre, which faces the lights on its -x side. Corners: low x (panel) or
// theta (ring) first, then low y first.
std::array<Vec3, 4> regionCorners(Surface surface, int row) {
    if (surface == PANEL)
        return {panelPoint(row, -1.6, -0.35), panelPoint(row, -0.4, -0.35),
                panelPoint(row, -1.6, 0.35), panelPoint(row, -0.4, 0.35)};
    const double from = PI / 2 + 0.05, to = PI / 2 + 0.65;
    return {ringPoint(row, from, -0.35), ringPoint(row, to, -0.35), ringPoint(row, from, 0.35),
            ringPoint(row, to, 0.35)};
}

// The scene directions of +s and of the outward normal at a region corner.
Vec3 sDirection(Surface surface, const Vec3 &corner) {
    if (surface == PANEL)
        return {1, 0, 0};
    return {-corner[2], 0, corner[0] - 2.0}; // the ring's tangent, (-sin, 0, cos)
}
Vec3 outwardNormal(Surface surface, const Vec3 &corner) {
    if (surface == PANEL)
        return {0, 0, 1};
    return {corner[0] - 2.0, 0, corner[2]};
}

// Where display() puts a light at the given angle.
Vec3 lightPosition(int light, float angle) {
    if (light == 0)
        return {2 * std::cos(angle), 2 * std::sin(angle), 1.5};
    return {0, 3 * std::cos(angle), 1.5 * std::sin(angle)};
}

struct RidgeCase {
    const char *name;
    int row;
    Surface surface;
    Axis axis;
    int light; // the other one is darkened
    float angle;
    int lightSide; // +1: the light lies toward +axis in texture space, -1 toward -axis
};

TEST_F(Technique, RidgesFacingTheLightAreTheLitOnes) {
    // Names give the light's side in the scene; on the ring's front +s points to -x.
    const RidgeCase cases[] = {
        {"row 2 panel, t, light 0 above", 2, PANEL, ALONG_T, 0, HALF_PI, +1},
        {"row 2 panel, t, light 0 below", 2, PANEL, ALONG_T, 0, 3 * HALF_PI, -1},
        {"row 2 panel, t, light 1 below", 2, PANEL, ALONG_T, 1, HALF_PI, -1},
        {"row 2 ring, t, light 0 above", 2, RING, ALONG_T, 0, HALF_PI, +1},
        {"row 2 ring, t, light 1 below", 2, RING, ALONG_T, 1, HALF_PI, -1},
        {"row 4 panel, t, light 0 above", 4, PANEL, ALONG_T, 0, HALF_PI, +1},
        {"row 4 panel, t, light 1 below", 4, PANEL, ALONG_T, 1, 2.8f, -1},
        {"row 4 ring, t, light 0 above", 4, RING, ALONG_T, 0, HALF_PI, +1},
        {"row 2 panel, s, light 1 at +x", 2, PANEL, ALONG_S, 1, HALF_PI, +1},
        {"row 2 panel, s, light 0 at -x", 2, PANEL, ALONG_S, 0, 2 * HALF_PI, -1},
        {"row 2 ring, s, light 0 at -x", 2, RING, ALONG_S, 0, 2 * HALF_PI, +1},
        {"row 4 panel, s, light 0 at +x", 4, PANEL, ALONG_S, 0, 3 * HALF_PI, +1},
        {"row 4 panel, s, light 0 at -x", 4, PANEL, ALONG_S, 0, 2 * HALF_PI, -1},
        {"row 4 ring, s, light 1 at -x", 4, RING, ALONG_S, 1, HALF_PI, +1},
    };

    for (const RidgeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<Vec3, 4> corners = regionCorners(c.surface, c.row);
        const Vec3 light = lightPosition(c.light, c.angle);

        // The case's own geometry: the light in front of the whole region and
        // on the named side of it along the axis.
        for (const Vec3 &corner : corners) {
            const Vec3 toLight = minus(light, corner);
            const Vec3 axis = c.axis == ALONG_S ? sDirection(c.surface, corner) : Vec3{0, 1, 0};
            ASSERT_GT(dot(toLight, outwardNormal(c.surface, corner)), 0.0);
            ASSERT_GT(c.lightSide * dot(toLight, axis), 0.0);
        }

        resetViewerInputs();
        viewer.animateLights = 0;
        viewer.showDetail = 0;
        holdLights(c.light == 0 ? c.angle : 0.0f, c.light == 1 ? c.angle : 0.0f);
        restoreLights();
        darken(1 - c.light);

        const Rect region = innerRect(corners);
        double mean[2];
        Bitmap frames[2];
        for (int falling : {0, 1}) {
            setHeight(greyImage([&](int column, int row) {
                const int h = sawtooth(c.axis == ALONG_S ? column : row);
                return falling ? RIDGE_HEIGHT - h : h;
            }));
            frames[falling] = drawFrame();
            mean[falling] = meanBrightness(frames[falling], region);
        }
        // The rising image faces -axis, the falling one +axis.
        const int lit = c.lightSide > 0 ? 1 : 0;
        EXPECT_GT(mean[lit] - mean[1 - lit], 4.0)
            << "faces toward the light average " << mean[lit] << ", faces away " << mean[1 - lit]
            << " over " << describe(region) << ": "
            << saveForInspection(frames[lit], "ridges_facing_light") << ", "
            << saveForInspection(frames[1 - lit], "ridges_facing_away");
    }
}

// --- 3. Parallax: the lookup moves toward the eye by (height x scale + bias)
// times the tangent-space eye direction, so a raised surface's texture appears
// displaced away from the eye, a sunken one's toward it, as a real relief's
// would. A stripe's screen position is compared with the same row's at zero
// offset, and its move with the one the geometry predicts.

constexpr int STRIPE_FIRST = 29, STRIPE_LAST = 34; // texels around s or t = 0.5

bool inStripe(Axis axis, int column, int row) {
    const int i = axis == ALONG_S ? column : row;
    return i >= STRIPE_FIRST && i <= STRIPE_LAST;
}

// The stripe's centre on each surface, s = 1.5 and t = 0.5: the panel's
// x = -1.5 and the ring's front.
Vec3 stripeCentre(Surface surface, int row) {
    return surface == PANEL ? panelPoint(row, -1.5, 0.0) : ringPoint(row, PI / 2, 0.0);
}

// The eye off to one side of the object, or above or below it, each looking
// at the scene's centre; the stripe runs across the direction of the move.
struct StripeView {
    const char *name;
    Vec3 eye;
    Axis axis;
};

const StripeView STRIPE_VIEWS[] = {
    {"eye at +x", {5, 0, 6}, ALONG_S},
    {"eye at -x", {-5, 0, 6}, ALONG_S},
    {"eye above", {0, 5, 6}, ALONG_T},
    {"eye below", {0, -5, 6}, ALONG_T},
};

double along(const ScreenPoint &p, Axis axis) {
    return axis == ALONG_S ? p.column : p.row;
}

// How far the stripe centre should move on the screen when every lookup moves
// by offset x the tangent part of the unit eye direction: to the point whose
// lookup lands on the centre.
double predictedMove(Surface surface, int row, const StripeView &view, double offset) {
    const Vec3 centre = stripeCentre(surface, row);
    Vec3 apparent = centre;
    for (int iteration = 0; iteration < 3; ++iteration) {
        const Vec3 toEye = normalised(minus(view.eye, apparent));
        if (view.axis == ALONG_T) {
            apparent = {centre[0], centre[1] - offset * toEye[1], centre[2]};
        } else if (surface == PANEL) {
            apparent = {centre[0] - offset * toEye[0], centre[1], centre[2]};
        } else {
            const double s = -offset * dot(toEye, sDirection(RING, apparent));
            apparent = ringPoint(row, PI / 2 + s / RING_S_PER_RADIAN, 0.0);
        }
    }
    return along(project(apparent), view.axis) - along(project(centre), view.axis);
}

// The stripe's position across it (a column for a stripe along t, a row for
// one along s) near a point: per screen line, the centroid of the part above
// half its window's range; averaged over the lines. Lines near a light
// marker are left out. Negative when no line shows a stripe.
double stripePosition(const Bitmap &frame, const ScreenPoint &near, Axis axis,
                      const std::vector<ScreenPoint> &markers) {
    constexpr int HALF_WINDOW = 14, HALF_LINES = 6;
    constexpr double MIN_CONTRAST = 40.0;
    const bool acrossColumns = axis == ALONG_S;
    const int across = static_cast<int>(acrossColumns ? near.column : near.row);
    const int along = static_cast<int>(acrossColumns ? near.row : near.column);
    double sum = 0.0;
    int lines = 0;
    for (int line = along - HALF_LINES; line <= along + HALF_LINES; ++line) {
        std::vector<double> values;
        bool blocked = false;
        for (int i = across - HALF_WINDOW; i <= across + HALF_WINDOW; ++i) {
            const int column = acrossColumns ? i : line, row = acrossColumns ? line : i;
            values.push_back(brightness(frame, column, row));
            blocked = blocked || nearMarker(markers, column + 0.5, row + 0.5);
        }
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        if (blocked || *high - *low < MIN_CONTRAST)
            continue;
        const double half = (*low + *high) / 2;
        double weight = 0.0, moment = 0.0;
        for (std::size_t k = 0; k < values.size(); ++k) {
            const double w = std::max(0.0, values[k] - half);
            weight += w;
            moment += w * (across - HALF_WINDOW + static_cast<double>(k) + 0.5);
        }
        sum += moment / weight;
        ++lines;
    }
    return lines > 0 ? sum / lines : -1.0;
}

const char *surfaceName(Surface surface) {
    return surface == PANEL ? "panel" : "ring";
}

// At zero offset the stripe lies where the geometry puts it.
void expectStripeInPlace(const Bitmap &frame, int row, const StripeView &view,
                         const std::vector<ScreenPoint> &markers, const std::string &imageName) {
    for (Surface surface : {PANEL, RING}) {
        const ScreenPoint centre = project(stripeCentre(surface, row));
        EXPECT_NEAR(stripePosition(frame, centre, view.axis, markers), along(centre, view.axis),
                    0.5)
            << "row " << row << " " << surfaceName(surface)
            << " at zero offset: " << saveForInspection(frame, imageName);
    }
}

// Between a frame at zero offset and one at the given offset the stripe
// moves as predicted, to within a third of a pixel and 15 %.
void expectStripeMoved(const Bitmap &still, const Bitmap &frame, int row, const StripeView &view,
                       double offset, const std::vector<ScreenPoint> &markers,
                       const std::string &imageName) {
    for (Surface surface : {PANEL, RING}) {
        const ScreenPoint centre = project(stripeCentre(surface, row));
        const double expected = predictedMove(surface, row, view, offset);
        const double moved = stripePosition(frame, centre, view.axis, markers) -
                             stripePosition(still, centre, view.axis, markers);
        EXPECT_NEAR(moved, expected, 0.3 + 0.15 * std::abs(expected))
            << "row " << row << " " << surfaceName(surface) << ", offset " << offset << ": "
            << saveForInspection(frame, imageName) << " against "
            << saveForInspection(still, imageName + "_still");
    }
}

TEST_F(Technique, ParallaxMovesTheTextureLikeARelief) {
    // Offset = height/255 x (-2 bias) + bias; height 128 nearly cancels the bias.
    const struct {
        float bias;
        int height;
    } reliefs[] = {{-0.1f, 255}, {-0.1f, 0}, {-0.02f, 255}, {-0.02f, 0}, {-0.1f, 128}, {0.0f, 255}};

    for (const StripeView &view : STRIPE_VIEWS) {
        SCOPED_TRACE(view.name);
        resetViewerInputs();
        viewer.animateLights = 0;
        viewer.showDetail = 0;
        holdLights(HALF_PI, HALF_PI);
        placeEye(view.eye);
        setColour(greyImage(
            [&](int column, int row) { return inStripe(view.axis, column, row) ? 255 : 30; }));

        // Row 1 never shifts; rows 3 and 4 do not at bias 0, where the scale is 0 too.
        viewer.parallaxBias = 0.0f;
        setHeight(flatImage(255));
        const Bitmap still = drawFrame();
        const std::vector<ScreenPoint> markers = lightMarkers();
        for (int row : {1, 3, 4})
            expectStripeInPlace(still, row, view, markers, "parallax_still");

        for (const auto &relief : reliefs) {
            SCOPED_TRACE("bias " + std::to_string(relief.bias) + ", height " +
                         std::to_string(relief.height));
            viewer.parallaxBias = relief.bias;
            setHeight(flatImage(relief.height));
            const Bitmap frame = drawFrame();
            const double offset = relief.height / 255.0 * (-2.0 * relief.bias) + relief.bias;
            for (int row : {3, 4})
                expectStripeMoved(still, frame, row, view, offset, markers, "parallax_moved");
        }
    }
}

// Parallax bump mapping reads the normal map at the shifted coordinates too,
// so the bumps move with the colour. Here the relief's only feature is a
// stripe of normals facing up toward light 0, on a ground facing down, away
// from it; the height (alpha) is constant, and the colour plain white.
Image normalStripeImage(Axis axis, int height) {
    Image image;
    image.samples = 4;
    for (int row = 0; row < IMAGE_SIZE; ++row)
        for (int column = 0; column < IMAGE_SIZE; ++column) {
            // (0, +-0.6, 0.8) encoded as trunc(n x 127 + 128).
            const bool stripe = inStripe(axis, column, row);
            image.texels.insert(image.texels.end(),
                                {128, static_cast<unsigned char>(stripe ? 204 : 51), 229,
                                 static_cast<unsigned char>(height)});
        }
    return image;
}

TEST_F(Technique, ParallaxBumpMovesTheBumpsWithTheColour) {
    for (const StripeView &view : STRIPE_VIEWS) {
        SCOPED_TRACE(view.name);
        resetViewerInputs();
        viewer.animateLights = 0;
        viewer.showDetail = 0;
        holdLights(HALF_PI, HALF_PI); // light 0 at (0, 2, 1.5), above rows 2 to 4
        restoreLights();
        darken(1);
        placeEye(view.eye);

        viewer.parallaxBias = 0.0f;
        setNormalMap(normalStripeImage(view.axis, 255));
        const Bitmap still = drawFrame();
        const std::vector<ScreenPoint> markers = lightMarkers();
        for (int row : {2, 4})
            expectStripeInPlace(still, row, view, markers, "bumps_still");

        for (int height : {255, 0}) {
            SCOPED_TRACE("height " + std::to_string(height));
            viewer.parallaxBias = -0.1f;
            setNormalMap(normalStripeImage(view.axis, height));
            const Bitmap frame = drawFrame();
            // Bump mapping alone never shifts.
            expectStripeInPlace(frame, 2, view, markers, "bumps_row2");
            expectStripeMoved(still, frame, 4, view, height / 255.0 * 0.2 - 0.1, markers,
                              "bumps_moved");
        }
    }
}

// --- 4. Moving only the lights reshades every row but moves no texel. A
// black and white check shows where the texels are whatever the lighting:
// a white texel is lit at least by the 0.1 ambient, a black one never.

bool whiteTexel(const Bitmap &frame, int column, int row) {
    const unsigned char *p = pixel(frame, column, row);
    return std::max({p[0], p[1], p[2]}) > 12;
}

// A pixel whose 4-neighbourhood mixes white and black: an edge, where
// filtering makes the threshold depend on the light.
bool onEdge(const Bitmap &frame, int column, int row) {
    const bool white = whiteTexel(frame, column, row);
    return whiteTexel(frame, column - 1, row) != white ||
           whiteTexel(frame, column + 1, row) != white ||
           whiteTexel(frame, column, row - 1) != white ||
           whiteTexel(frame, column, row + 1) != white;
}

TEST_F(Technique, MovingLightsReshadeWithoutMovingTexels) {
    setColour(greyImage([](int column, int row) { return (column / 8 + row / 8) % 2 ? 255 : 0; }));
    setHeight(greyImage([](int column, int row) { return sawtooth(column) + sawtooth(row); }));
    viewer.showDetail = 0;

    holdLights(HALF_PI, HALF_PI);
    const Bitmap first = drawFrame();
    std::vector<ScreenPoint> markers = lightMarkers();
    holdLights(2 * HALF_PI, 2.8f);
    const Bitmap second = drawFrame();
    const std::vector<ScreenPoint> moved = lightMarkers();
    markers.insert(markers.end(), moved.begin(), moved.end());

    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // The row's band from the panel's left edge to the ring's right one.
        const Rect band = innerRect({panelPoint(row, -2.9, -0.45), panelPoint(row, 2.9, -0.45),
                                     panelPoint(row, -2.9, 0.45), panelPoint(row, 2.9, 0.45)});
        int whiteCount = 0, displaced = 0;
        double change = 0.0;
        for (int y = band.top; y <= band.bottom; ++y)
            for (int x = band.left; x <= band.right; ++x) {
                change += std::abs(brightness(first, x, y) - brightness(second, x, y));
                if (nearMarker(markers, x + 0.5, y + 0.5) || onEdge(first, x, y) ||
                    onEdge(second, x, y))
                    continue;
                whiteCount += whiteTexel(first, x, y);
                displaced += whiteTexel(first, x, y) != whiteTexel(second, x, y);
            }
        change /= (band.right - band.left + 1) * (band.bottom - band.top + 1);
        ASSERT_GT(whiteCount, 1000) << "too few white texels over " << describe(band) << ": "
                                    << saveForInspection(first, "lights_first");
        EXPECT_EQ(displaced, 0) << "texels moved with the lights over " << describe(band) << ": "
                                << saveForInspection(first, "lights_first") << ", "
                                << saveForInspection(second, "lights_second");
        EXPECT_GT(change, 5.0) << "mean change " << change << " over " << describe(band);
    }
}

} // namespace
