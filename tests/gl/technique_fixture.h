// The Technique fixture and the helpers its tests share: images, screen measurements, scene points.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "platform/bitmap.h"
#include "platform/gl.h"
#include "render/rows.h"
#include "tests/gl/viewer_fixture.h"

namespace technique {

using Vec3 = std::array<double, 3>;

inline constexpr double PI = M_PI;
inline constexpr float HALF_PI = static_cast<float>(M_PI / 2);

// The synthetic images are square; 64 texels per texture unit.
inline constexpr int IMAGE_SIZE = 64;

// A synthetic image of IMAGE_SIZE x IMAGE_SIZE texels with the given samples
// per texel, for the caller to fill row by row. Row 0 is uploaded first, so it
// lies at t = 0 and t grows with the row.
Bitmap emptyImage(int samplesPerPixel);

template <typename Value> Bitmap greyImage(Value value) {
    Bitmap image = emptyImage(1);
    for (int row = 0; row < IMAGE_SIZE; ++row)
        for (int column = 0; column < IMAGE_SIZE; ++column)
            image.pixels.push_back(static_cast<unsigned char>(value(column, row)));
    return image;
}

Bitmap flatImage(int value);

// --- Screen measurements, beside project() and pixel() of the viewer fixture.

// Inclusive pixel bounds.
struct Rect {
    int left, top, right, bottom;
};

// The pixels certainly inside a region whose four corners are given: each
// bound is the innermost of the two corners on that side.
Rect innerRect(const std::array<Vec3, 4> &corners);

std::string describe(const Rect &r);

double brightness(const Bitmap &frame, int column, int row);
double meanBrightness(const Bitmap &frame, const Rect &r);

// The light markers display() draws as 3-pixel points, from the eye-space
// positions the GL keeps; measurements step around them.
std::vector<ScreenPoint> lightMarkers();
bool nearMarker(const std::vector<ScreenPoint> &markers, double column, double row);

// --- Scene points of the sample object in a row, numbered from 1 as on the screen.

enum Axis { ALONG_S, ALONG_T };
enum Surface { PANEL, RING };

Vec3 panelPoint(int row, double x, double y);

// The ring at angle theta: position (2 + cos, y, sin); s grows with theta.
Vec3 ringPoint(int row, double theta, double y);

// The scene direction of +s at a point on the surface.
Vec3 sDirection(Surface surface, const Vec3 &corner);

Vec3 minus(const Vec3 &a, const Vec3 &b);
double dot(const Vec3 &a, const Vec3 &b);

// The fixture: set 0's textures replaced by synthetic ones, lights held still.
// Everything swapped is put back in TearDown, also after a failed assertion.
class Technique : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Each image goes through the texture loader's own upload for its role,
    // the height image becoming the normal map, height in alpha. On llvmpipe
    // that upload leaves anisotropic filtering off, which would smear the
    // edges the tests locate to a fraction of a pixel.
    void setColour(const Bitmap &image) { upload(image, TEXTURE_COLOUR); }
    void setDetail(const Bitmap &image) { upload(image, TEXTURE_DETAIL); }
    void setHeight(const Bitmap &image) { upload(image, TEXTURE_HEIGHT); }

    // A normal map given texel by texel: RGBA, the normal encoded as
    // trunc(n x 127 + 128), the height in alpha.
    void setNormalMap(const Bitmap &image);

    // Light 'dark' keeps its place but gives no diffuse light.
    static void darken(int dark);

    void restoreLights();

    // Row 2's place draws with the programs of the given row.
    void useInRowTwo(const Row &row);

    // Puts the eye at a scene point, turned (yaw, or pitch, not both) to look
    // at the scene's centre. The camera matrix is R * T(-eye).
    static void placeEye(const Vec3 &eye);

  private:
    void upload(const Bitmap &image, TextureRole role);

    GLuint textures_[TEXTURE_ROLE_COUNT] = {};
    unsigned int savedTextures_[TEXTURE_ROLE_COUNT] = {};
    unsigned int savedVertexPrograms_[VERTEX_PROGRAM_COUNT] = {};
    unsigned int savedFragmentPrograms_[FRAGMENT_PROGRAM_COUNT] = {};
    float savedDiffuse_[2][4] = {};
};

} // namespace technique
