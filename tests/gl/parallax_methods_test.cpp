// The marching methods' programs against a CPU reference of the height-field
// model: where each pixel's eye ray meets z = h x scale + bias, read back
// from a colour texture that encodes its own s; and self-shadowing.
#include "tests/gl/gl_context.h"

#include "app/viewer_state.h"
#include "assets/cone_texture.h"
#include "assets/program_loader.h"
#include "assets/program_table.h"
#include "platform/gl.h"
#include "render/height_sample_units.h"
#include "render/rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

// A quad at z = -2 in eye space spanning x in [centre - 1, centre + 1] and
// y in [-1, 1], filling a 100 x 100 orthographic viewport; s runs 0 to 1
// across it, t 0 to 1 up, the tangent frame is the eye's axes. The programs
// take the eye at the origin, so pixel (i, j) sees the point
// (centre - 1 + (i + 0.5) / 50, -1 + (j + 0.5) / 50, -2) along the ray from
// the origin: the quad's centre is seen atan(centre / 2) off its normal.
constexpr int VIEWPORT_SIZE = 100;
constexpr double QUAD_Z = -2.0;

// The colour texture: one row of CODE_WIDTH texels, texel i holding i in
// red (high bits) and green (low bits), sampled nearest: a pixel's colour
// says which s its programs read the colour texture at.
constexpr int CODE_WIDTH = 8192;
constexpr int CODE_LOW_BITS = 5;
// The height image's texels along s, sampled linearly, repeating.
constexpr int HEIGHT_WIDTH = 256;

constexpr float SCALE = 0.1f;
constexpr float BIAS = -0.05f;

using LevelsAlongS = std::function<int(int texel)>; // 0..255 at texel 0..HEIGHT_WIDTH-1

int flat(int) {
    return 204;
}
// Height 0 on the first half of the tile, 255 on the second.
int step(int texel) {
    return texel < HEIGHT_WIDTH / 2 ? 0 : 255;
}
// Rising one level per texel across the tile, falling back at its edge.
int ramp(int texel) {
    return texel * 255 / (HEIGHT_WIDTH - 1);
}

// The height at s as the GL filters it: linear between texel centres, repeating.
double heightAt(const LevelsAlongS &field, double s) {
    const double position = s * HEIGHT_WIDTH - 0.5;
    const double left = std::floor(position);
    const double weight = position - left;
    const auto texel = [&](double index) {
        const int wrapped =
            static_cast<int>(index - HEIGHT_WIDTH * std::floor(index / HEIGHT_WIDTH));
        return field(wrapped) / 255.0;
    };
    return texel(left) * (1.0 - weight) + texel(left + 1.0) * weight;
}

struct Ray {
    double s, t;       // where it meets the polygon, z = 0
    double dsdz, dtdz; // its (s, t) per unit of z toward the eye
};

// The pixel's ray, from the quad point it sees toward the eye at the origin.
Ray pixelRay(double centre, int column, int row) {
    const double x = centre - 1.0 + (column + 0.5) / 50.0;
    const double y = -1.0 + (row + 0.5) / 50.0;
    const double toEye[3] = {-x, -y, -QUAD_Z};
    return {(column + 0.5) / VIEWPORT_SIZE, (row + 0.5) / VIEWPORT_SIZE, toEye[0] / toEye[2],
            toEye[1] / toEye[2]};
}

// The model: the first point at or below z = from, coming down the ray,
// where the ray is on or below the surface; found with fine steps, then
// halving the last one. Without one, the bottom of the range.
double hitBelow(const LevelsAlongS &field, const Ray &ray, double from) {
    const auto below = [&](double z) {
        return z <= heightAt(field, ray.s + ray.dsdz * z) * SCALE + BIAS;
    };
    constexpr int FINE_STEPS = 20000;
    double above = from, z = from;
    for (int i = 0; i <= FINE_STEPS && z > BIAS; ++i) {
        z = std::max(from - SCALE * i / FINE_STEPS, static_cast<double>(BIAS));
        if (below(z))
            break;
        above = z;
    }
    for (int i = 0; i < 40 && above != z; ++i) {
        const double middle = (above + z) / 2.0;
        (below(middle) ? z : above) = middle;
    }
    return z;
}

// Where the ray meets the surface, and where a march of the given layers may
// find it instead: a ray that clips an edge of the field below the top of the
// range and leaves it again within one layer can pass between two layers,
// which then see the next hit.
struct Hits {
    double first, next; // s
};

Hits referenceHits(const LevelsAlongS &field, const Ray &ray, int layers) {
    const double layerDepth = SCALE / layers;
    const double first = hitBelow(field, ray, SCALE + BIAS);
    double next = first;
    // A ray that meets the field where it enters the range is met by the top layer.
    const double top = SCALE + BIAS;
    for (double z = first; z < top && z > first - layerDepth && z > BIAS; z -= layerDepth / 100.0) {
        if (z > heightAt(field, ray.s + ray.dsdz * z) * SCALE + BIAS) {
            next = hitBelow(field, ray, z);
            break;
        }
    }
    return {ray.s + ray.dsdz * first, ray.s + ray.dsdz * next};
}

// The signed distance from b to a along s, in (-0.5, 0.5]: s repeats.
double wrappedDifference(double a, double b) {
    const double d = a - b;
    return d - std::round(d);
}

// A texture of one row, on unit, in the given format (RGBA or luminance and
// alpha bytes), repeating.
GLuint makeTexture(GLenum unit, int width, GLenum format, const unsigned char *texels,
                   GLint filter) {
    GLuint texture = 0;
    glActiveTexture(unit);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, 1, 0, format,
                 GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glActiveTexture(GL_TEXTURE0);
    return texture;
}

// The height samples' texture of a height field along s, its largest level
// only: (cone, height) bytes, filtered linearly.
GLuint makeConeTexture(GLenum unit, const LevelsAlongS &field) {
    ::HeightField heights{HEIGHT_WIDTH, 1, {}};
    for (int i = 0; i < HEIGHT_WIDTH; ++i)
        heights.heights.push_back(static_cast<std::uint16_t>(field(i) * 257));
    const Bitmap level = buildConeLevels(heights)->front();
    return makeTexture(unit, level.width, GL_LUMINANCE_ALPHA, level.pixels.data(), GL_LINEAR);
}

// The normal map of a height field along s: a flat normal, the height in alpha.
std::vector<unsigned char> normalMapTexels(const LevelsAlongS &field) {
    std::vector<unsigned char> texels;
    for (int i = 0; i < HEIGHT_WIDTH; ++i)
        texels.insert(texels.end(), {128, 128, 255, static_cast<unsigned char>(field(i))});
    return texels;
}

std::vector<unsigned char> coordinateTexels() {
    std::vector<unsigned char> texels;
    for (int i = 0; i < CODE_WIDTH; ++i)
        texels.insert(texels.end(),
                      {static_cast<unsigned char>(i >> CODE_LOW_BITS),
                       static_cast<unsigned char>((i << (8 - CODE_LOW_BITS)) & 255), 0, 255});
    return texels;
}

double decodedS(const unsigned char *pixel) {
    const int i = (pixel[0] << CODE_LOW_BITS) | (pixel[1] >> (8 - CODE_LOW_BITS));
    return (i + 0.5) / CODE_WIDTH;
}

GLuint loadResourceText(GLenum target, const std::string &fileName) {
    GLuint program = 0;
    glGenProgramsARB(1, &program);
    WindowMessages messages; // a refusal fails the test by its pixels
    loadProgram((std::string(BUILT_RESOURCES "/") + fileName).c_str(), target, program, messages);
    return program;
}

// Draws the quad with row 3's programs of a variant and reads the frame back.
class MethodQuad : public testing::Test {
  protected:
    void SetUp() override {
        ensureGLWindow();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, VIEWPORT_SIZE, VIEWPORT_SIZE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        vertexProgram_ = loadResourceText(GL_VERTEX_PROGRAM_ARB, "bump_parallax.vp");
    }
    void TearDown() override {
        glDisable(GL_VERTEX_PROGRAM_ARB);
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
        glDeleteProgramsARB(1, &vertexProgram_);
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }

    void setTextures(const std::vector<unsigned char> &colour, int colourWidth,
                     const LevelsAlongS &field) {
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
        textures_[0] = makeTexture(GL_TEXTURE0, colourWidth, GL_RGBA, colour.data(), GL_NEAREST);
        textures_[1] = makeTexture(GL_TEXTURE2, HEIGHT_WIDTH, GL_RGBA,
                                   normalMapTexels(field).data(), GL_LINEAR);
        textures_[2] = makeConeTexture(GL_TEXTURE3, field);
        static const BaseLevelSamplers samplers = makeBaseLevelSamplers();
        bindHeightSamples(textures_[2], samplers);
    }

    // Eye-space light positions and the global ambient.
    static void setLights(const std::array<float, 4> (&positions)[2], float ambient,
                          const float diffuse1[4]) {
        const float ambientColour[4] = {ambient, ambient, ambient, 1.0f};
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientColour);
        for (int light = 0; light < 2; ++light) {
            glLightfv(GL_LIGHT0 + light, GL_POSITION, positions[light].data());
            glLightfv(GL_LIGHT0 + light, GL_DIFFUSE, light == 0 ? white : diffuse1);
        }
    }

    std::vector<unsigned char> draw(const MethodVariant &variant, double centre) {
        const GLuint fragmentProgram = loadResourceText(
            GL_FRAGMENT_PROGRAM_ARB, fragmentSlotEntry(fragmentPair(ROWS[2], variant)).fileName);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(centre - 1.0, centre + 1.0, -1.0, 1.0, 1.0, 3.0);
        glMatrixMode(GL_MODELVIEW);
        glBindProgramARB(GL_VERTEX_PROGRAM_ARB, vertexProgram_);
        glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, fragmentProgram);
        glProgramEnvParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, 0, SCALE, BIAS, 1.0f, 0.0f);
        glEnable(GL_VERTEX_PROGRAM_ARB);
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_TRIANGLE_STRIP);
        for (const auto &corner : {std::array<float, 2>{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            glNormal3f(0.0f, 0.0f, 1.0f);
            glMultiTexCoord2f(GL_TEXTURE0, (corner[0] + 1.0f) / 2.0f, (corner[1] + 1.0f) / 2.0f);
            glMultiTexCoord3f(GL_TEXTURE2, 0.0f, 1.0f, 0.0f);
            glMultiTexCoord3f(GL_TEXTURE3, 1.0f, 0.0f, 0.0f);
            glVertex3d(centre + corner[0], corner[1], QUAD_Z);
        }
        glEnd();
        std::vector<unsigned char> pixels(VIEWPORT_SIZE * VIEWPORT_SIZE * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, VIEWPORT_SIZE, VIEWPORT_SIZE, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
        glDeleteProgramsARB(1, &fragmentProgram);
        return pixels;
    }

    // Draws the quad with each method at 4, 16 and 64 layers (the same
    // choices of cone steps), from the method's fewestLayers on, seen 0, 45
    // and 70 degrees off its normal at its centre, and hands each frame to
    // check with the method, the layers and the centre it was drawn with.
    template <typename Method, std::size_t count, typename Check>
    void drawEachWay(const std::string &fieldName, const Method (&methods)[count], Check check) {
        for (const Method &method : methods) {
            for (const int layers : {4, 16, 64}) {
                if (layers < method.fewestLayers)
                    continue;
                const MethodVariant variant{method.method, layers, false};
                for (const double angle : {0.0, 45.0, 70.0}) {
                    SCOPED_TRACE(fieldName + ", " + PARALLAX_METHODS[method.method].name + ", " +
                                 std::to_string(marchCount(variant)) + " " +
                                 PARALLAX_METHODS[method.method].countWord + ", " +
                                 std::to_string(static_cast<int>(angle)) + " degrees");
                    const double centre = 2.0 * std::tan(angle * M_PI / 180.0);
                    check(method, layers, centre, draw(variant, centre));
                }
            }
        }
    }

    static const unsigned char *at(const std::vector<unsigned char> &pixels, int column, int row) {
        return &pixels[(row * VIEWPORT_SIZE + column) * 4];
    }

  private:
    GLuint vertexProgram_ = 0;
    std::array<GLuint, 3> textures_ = {}; // colour, normal map, heights and cones
};

// The methods' programs resolve each pixel to where the model's ray meets the
// height field: the steep method within one layer, the others within a tenth
// of one. The secant of parallax occlusion mapping is exact only where the
// field is linear between the two layers; across the step's wall it is held
// to one layer. Cone step mapping is held to the layered marches' bounds at
// the same choice (12 steps against 16 layers) from the start's on; fewer
// steps may end above the surface.
TEST_F(MethodQuad, MarchingMethodsFindTheRaysHitWithinTheirBound) {
    const struct {
        const char *name;
        LevelsAlongS field;
        bool linear; // between any two neighbouring layers, away from the ramp's drop
    } fields[] = {{"flat", flat, true}, {"step", step, false}, {"ramp", ramp, true}};
    const struct {
        int method;
        double layersOfError; // where the field is linear; else one layer
        int fewestLayers;     // that the bound holds from
    } methods[] = {{1, 1.0, 4}, {2, 0.1, 4}, {3, 0.1, 4}, {4, 0.1, 16}};
    const float noDiffuse[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // An ambient of 1 clamps the lighting to exactly 1: the colour texel itself.
    setLights({{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}, 1.0f, noDiffuse);

    for (const auto &field : fields) {
        setTextures(coordinateTexels(), CODE_WIDTH, field.field);
        drawEachWay(field.name, methods,
                    [&](const auto &method, int layers, double centre,
                        const std::vector<unsigned char> &pixels) {
                        int checked = 0;
                        for (int column = 2; column < VIEWPORT_SIZE - 2; column += 3) {
                            const int row = VIEWPORT_SIZE / 2;
                            const Ray ray = pixelRay(centre, column, row);
                            const Hits expected = referenceHits(field.field, ray, layers);
                            const double layerLength = std::fabs(ray.dsdz) * SCALE / layers;
                            // The ramp drops at s = 0, filtered over a texel: a ray whose
                            // march range comes that near meets a step.
                            const double top = ray.s + ray.dsdz * (SCALE + BIAS);
                            const double bottom = ray.s + ray.dsdz * BIAS;
                            const double texel = 1.0 / HEIGHT_WIDTH;
                            const bool linear =
                                field.linear && std::floor(std::min(top, bottom) - texel) ==
                                                    std::floor(std::max(top, bottom) + texel);
                            const double bound =
                                (linear ? method.layersOfError : 1.0) * layerLength +
                                1.5 / CODE_WIDTH;
                            const double found = decodedS(at(pixels, column, row));
                            const double error =
                                std::min(std::fabs(wrappedDifference(found, expected.first)),
                                         std::fabs(wrappedDifference(found, expected.next)));
                            EXPECT_LE(error, bound)
                                << "pixel " << column << ": s " << found
                                << " where the ray meets the surface at " << expected.first
                                << " (or, past an edge thinner than a layer, at " << expected.next
                                << "); a layer is " << layerLength;
                            ++checked;
                        }
                        EXPECT_GT(checked, 30);
                    });
    }
}

// Plateaus at the ends of the depth range, each beside a step to a level in
// between: a ray that enters the range over the plateau at height 1 meets it
// right there, and one that comes down to the plateau at height 0 meets it on
// the bottom layer. There the steep method, the secant and cone step mapping
// land exactly and the binary search within half its last interval;
// elsewhere the steep method within one layer, and, the step being monotonic
// along every ray, the secant within one layer and the binary search and
// cone step mapping within a tenth of one (cone step mapping half a texel
// more; or as near the next hit, for a ray that clips the step's edge).
TEST_F(MethodQuad, PlateausAtTheEndsOfTheRangeAreMetWhereTheRayReachesThem) {
    const struct {
        const char *name;
        LevelsAlongS field;
        int plateau; // the level of the plateau on the middle half of the tile
    } fields[] = {
        {"plateau at height 1", [](int texel) { return texel >= 64 && texel < 192 ? 255 : 96; },
         255},
        {"plateau at height 0", [](int texel) { return texel >= 64 && texel < 192 ? 0 : 160; }, 0},
    };
    // Cone step mapping's unfiltered samples see a step's one-texel ramp as a
    // step between two texels: off the plateau its bound gains half a texel.
    const struct {
        int method;
        double onPlateau;  // in layers
        double offPlateau; // in layers
        int fewestLayers;  // that the bounds hold from
        double offPlateauTexels;
    } methods[] = {{1, 0.0, 1.0, 4, 0.0},
                   {2, 0.0, 1.0, 4, 0.0},
                   {3, 1.0 / 64.0, 0.1, 4, 0.0},
                   {4, 0.0, 0.1, 16, 0.5}};
    const float noDiffuse[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    setLights({{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}, 1.0f, noDiffuse);

    for (const auto &field : fields) {
        setTextures(coordinateTexels(), CODE_WIDTH, field.field);
        const double plateau = field.plateau / 255.0;
        // On the plateau with a texel to spare from the filtered edges.
        const auto onPlateau = [&](double s) {
            const double texel = 1.0 / HEIGHT_WIDTH;
            return heightAt(field.field, s - texel) == plateau &&
                   heightAt(field.field, s + texel) == plateau;
        };
        drawEachWay(field.name, methods,
                    [&](const auto &method, int layers, double centre,
                        const std::vector<unsigned char> &pixels) {
                        int onPlateauPixels = 0;
                        for (int column = 1; column < VIEWPORT_SIZE - 1; column += 2) {
                            const Ray ray = pixelRay(centre, column, VIEWPORT_SIZE / 2);
                            const Hits expected = referenceHits(field.field, ray, layers);
                            const double layerLength = std::fabs(ray.dsdz) * SCALE / layers;
                            const double found = decodedS(at(pixels, column, VIEWPORT_SIZE / 2));
                            const auto landsAt = [&](double hit) {
                                const double bound =
                                    onPlateau(hit) ? method.onPlateau * layerLength
                                                   : method.offPlateau * layerLength +
                                                         method.offPlateauTexels / HEIGHT_WIDTH;
                                return std::fabs(wrappedDifference(found, hit)) <=
                                       bound + 1.5 / CODE_WIDTH;
                            };
                            onPlateauPixels += onPlateau(expected.first) ? 1 : 0;
                            EXPECT_TRUE(landsAt(expected.first) || landsAt(expected.next))
                                << "pixel " << column << ": s " << found << " where the ray meets "
                                << (onPlateau(expected.first) ? "the plateau" : "the surface")
                                << " at " << expected.first << " (or, past an edge thinner than a "
                                << "layer, at " << expected.next << "); a layer is " << layerLength;
                        }
                        EXPECT_GT(onPlateauPixels, 10);
                    });
    }
}

// Self-shadowing: a flat field casts none, so every method draws the same
// pixels with it on; a ridge darkens the floor on its side away from the
// light and not the side facing it.
TEST_F(MethodQuad, ShadowsLeaveAFlatFieldAloneAndFallAwayFromTheLight) {
    const std::vector<unsigned char> white(4 * 4, 255);
    const float orange[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    // Light 0 on the +x side, light 1 overhead.
    setLights({{3.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f, 1.0f}}, 0.1f, orange);

    setTextures(coordinateTexels(), CODE_WIDTH, flat);
    for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method) {
        for (const double centre : {0.0, 2.0}) {
            SCOPED_TRACE(std::string(PARALLAX_METHODS[method].name) + " at " +
                         std::to_string(centre));
            const std::vector<unsigned char> with = draw({method, 16, true}, centre);
            const std::vector<unsigned char> without = draw({method, 16, false}, centre);
            EXPECT_TRUE(with == without)
                << std::inner_product(with.begin(), with.end(), without.begin(), 0, std::plus<>(),
                                      std::not_equal_to<>())
                << " samples differ";
        }
    }

    // Raised on s in [0.45, 0.55]; seen from straight above.
    const LevelsAlongS ridge = [](int texel) { return texel >= 115 && texel < 141 ? 255 : 0; };
    setTextures(white, 4, ridge);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    setLights({{3.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f, 1.0f}}, 0.1f, black);
    const auto meanRed = [](const std::vector<unsigned char> &pixels, int first, int last) {
        double sum = 0.0;
        for (int column = first; column <= last; ++column)
            sum += at(pixels, column, VIEWPORT_SIZE / 2)[0];
        return sum / (last - first + 1);
    };
    for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method) {
        SCOPED_TRACE(PARALLAX_METHODS[method].name);
        const std::vector<unsigned char> lit = draw({method, 16, false}, 0.0);
        const std::vector<unsigned char> shadowed = draw({method, 16, true}, 0.0);
        // The floor just beyond the ridge from the light, s 0.38 to 0.43, and
        // just before it, s 0.57 to 0.62.
        const double farSide = meanRed(shadowed, 38, 42);
        const double nearSide = meanRed(shadowed, 57, 61);
        EXPECT_LT(farSide, meanRed(lit, 38, 42) - 40.0) << "no shadow behind the ridge";
        EXPECT_NEAR(nearSide, meanRed(lit, 57, 61), 1.0) << "a shadow on the side facing the light";
        EXPECT_GT(nearSide, farSide + 40.0);
    }
}

} // namespace
