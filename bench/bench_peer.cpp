// The parallax methods beside a peer: one quad filling the window, seen 60
// degrees off its normal at its centre, drawn by each method's row-4 text
// (16 layers, and cone step mapping at 6, 12 and 24 steps; no detail, no
// shadows) and by a GLSL loop with an early exit (bench/peer_shaders.h), all
// with the same textures and a depth range of 0.1. Their cost, round by
// round with the contenders alternated, as medians and per-round ratios to
// the GLSL loop (and, with LP_NUM_THREADS=0, where llvmpipe draws on this
// thread, the ratios of this thread's processor time, which other processes
// sway less); and where each lands, read back as texture coordinates from a
// float target, against a fine CPU march through the same filtered height
// field (bench/reference_march.h). On the brick set, a flat-topped brick
// field and the rock wall. Arguments: [rounds].
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/window.h"
#include "assets/cone_texture.h"
#include "assets/normal_map.h"
#include "assets/program_loader.h"
#include "assets/texture_loader.h"
#include "assets/texture_preparation.h"
#include "assets/window_messages.h"
#include "bench/bench_timing.h"
#include "bench/flat_topped_bricks.h"
#include "bench/peer_shaders.h"
#include "bench/reference_march.h"
#include "platform/gl.h"
#include "platform/resources.h"
#include "render/height_sample_units.h"
#include "render/lights.h"
#include "render/program_interface.h"
#include "tools/programs/parallax_programs.h"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 1024;
constexpr float SCALE = 0.1f;
constexpr float BIAS = -0.05f;
constexpr double VIEW_DEGREES = 60.0;
// A narrow field of view keeps the whole window within 10 degrees of the
// centre's angle; at this distance and texture repeat a texel covers at most
// about 1.3 pixels, so every sample but those at the edges of what the rays
// find reads the largest mipmap level, as the reference does.
constexpr double FIELD_OF_VIEW = 20.0;
constexpr double REPEATS_PER_UNIT = 1.72;
// The reference march runs for every REFERENCE_STRIDE-th pixel across and up.
constexpr int REFERENCE_STRIDE = 2;
constexpr int LAYERS = START_LAYERS;

struct Material {
    std::string name;
    GLuint colour = 0;
    GLuint normalMap = 0;
    GLuint heightSamples = 0; // heights and cones, for unit 3
    HeightTexels heights;
};

// A contender's two programs: lit as the row draws it, and with the texture
// coordinates it finds as the colour. ARB fragment programs run under
// bump_parallax.vp; GLSL ones are whole programs.
struct Contender {
    std::string name;
    bool glsl;
    GLuint lit = 0;
    GLuint coordinates = 0;
    // Unit 3 holds the material's (cone, height) texture, or for this one
    // the RGBA normal map through a sampler that filters it within one
    // mipmap level, as it did before there were cones.
    bool heightsFromNormalMap = false;
};

GLuint arbProgram(GLenum target, const std::string &name, const std::string &text) {
    GLuint program = 0;
    glGenProgramsARB(1, &program);
    WindowMessages messages; // the bench shows none: the log has them too
    if (!setProgramText(name.c_str(), text, target, program, messages)) {
        std::fprintf(stderr, "bench_peer: the GL refuses %s\n", name.c_str());
        std::exit(1);
    }
    return program;
}

GLuint glslShader(GLenum type, const std::string &text) {
    const GLuint shader = glCreateShader(type);
    const char *source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[4096];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "bench_peer: the GLSL peer does not compile:\n%s\n", log);
        std::exit(1);
    }
    return shader;
}

GLuint glslPeer(int layers, bool coordinates) {
    const std::string defines = "#version 130\n#define LAYERS " + std::to_string(layers) + "\n" +
                                (coordinates ? "#define COORDINATES\n" : "");
    const GLuint program = glCreateProgram();
    glAttachShader(program, glslShader(GL_VERTEX_SHADER, PEER_VERTEX_SHADER));
    glAttachShader(program, glslShader(GL_FRAGMENT_SHADER,
                                       defines + (PEER_FRAGMENT_SHADER + 1))); // past its '\n'
    glLinkProgram(program);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "colourMap"), COLOUR_UNIT - GL_TEXTURE0);
    glUniform1i(glGetUniformLocation(program, "normalMap"), NORMAL_MAP_UNIT - GL_TEXTURE0);
    glUniform1i(glGetUniformLocation(program, "heightMap"), HEIGHT_SAMPLES_UNIT - GL_TEXTURE0);
    glUniform2f(glGetUniformLocation(program, "depthRange"), SCALE, BIAS);
    glUseProgram(0);
    return program;
}

// A row-4 text with the texture coordinates it finds as its colour.
std::string coordinatesOut(const std::string &text) {
    const std::string lit = "MUL result.color, colour, lighting;";
    const std::size_t at = text.find(lit);
    if (at == std::string::npos) {
        std::fprintf(stderr, "bench_peer: a text without its colour line\n");
        std::exit(1);
    }
    return text.substr(0, at) + "MOV result.color, shifted;" + text.substr(at + lit.size());
}

Contender arbContender(const std::string &name, const std::string &text) {
    return {name, false, arbProgram(GL_FRAGMENT_PROGRAM_ARB, name, text),
            arbProgram(GL_FRAGMENT_PROGRAM_ARB, name + " (coordinates)", coordinatesOut(text))};
}

std::vector<Contender> contenders() {
    std::vector<Contender> list;
    list.push_back(
        {"GLSL loop, 8-32 layers by angle", true, glslPeer(0, false), glslPeer(0, true)});
    list.push_back({"GLSL loop, 16 layers", true, glslPeer(LAYERS, false), glslPeer(LAYERS, true)});
    const std::optional<ProgramText> offsetLimiting = readProgramText("bump_parallax.fp");
    if (!offsetLimiting) {
        std::fprintf(stderr, "bench_peer: no bump_parallax.fp\n");
        std::exit(1);
    }
    list.push_back(arbContender(PARALLAX_METHODS[0].name, offsetLimiting->text));
    // The layered marches at the start's layers, cone step mapping at three
    // of its step counts, the start's among them.
    for (int method = 1; method < PARALLAX_METHOD_COUNT; ++method) {
        const bool layered = PARALLAX_METHODS[method].counts == LAYER_COUNTS;
        for (const int layers : layered ? std::vector<int>{LAYERS} : std::vector<int>{8, 16, 32}) {
            const MethodVariant variant{method, layers, false};
            list.push_back(arbContender(std::string(PARALLAX_METHODS[method].name) + ", " +
                                            std::to_string(marchCount(variant)),
                                        parallaxProgramText(variant, PARALLAX_BUMP, 0)));
        }
        // The relief text again, with the heights read from the RGBA normal map.
        if (PARALLAX_METHODS[method].rayHit == RayHit::BINARY_SEARCH) {
            list.push_back(list.back());
            list.back().name += ", normal map on unit 3";
            list.back().heightsFromNormalMap = true;
        }
    }
    return list;
}

// Writes each pixel's ray as the marching texts find it: (s, t) and the
// (s,t) per unit of z toward the eye.
constexpr const char *RAY_TEXT = R"(!!ARBfp1.0
ATTRIB texCoord = fragment.texcoord[0];
ATTRIB toEye = fragment.texcoord[3];
PARAM march = { 0, 0.25, 0, 1 };
TEMP lengths, view;
DP3 lengths.z, toEye, toEye;
RSQ lengths.z, lengths.z;
MUL view.xyz, toEye, lengths.z;
MAX lengths.w, view.z, march.y;
RCP lengths.w, lengths.w;
MUL view.xy, view, lengths.w;
MOV result.color.xy, texCoord;
MOV result.color.zw, view.xxxy;
END
)";

HeightTexels heightsOf(const Bitmap &normalMap) {
    HeightTexels field{normalMap.width, normalMap.height, {}};
    for (std::size_t texel = 3; texel < normalMap.pixels.size(); texel += 4)
        field.levels.push_back(normalMap.pixels[texel]);
    return field;
}

GLuint uploaded(const Bitmap &texels, TextureRole role) {
    GLuint name = 0;
    glGenTextures(1, &name);
    uploadTexture(name, texels, role);
    return name;
}

GLuint uploadedHeightSamples(const std::vector<Bitmap> &levels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    uploadHeightSamples(name, levels);
    return name;
}

// A built-in set's image, prepared as the viewer prepares it.
PreparedImage prepared(const TextureSet &set, TextureRole role) {
    PreparedImage image =
        prepareImage(imageRequest(resourceFolder(), set.images[role], role, set.heightScale));
    if (!image.texels) {
        std::fprintf(stderr, "bench_peer: cannot load %s\n", set.images[role].name);
        std::exit(1);
    }
    return image;
}

std::vector<Material> materials() {
    const Bitmap brickColour = *prepared(TEXTURE_SETS[0], TEXTURE_COLOUR).texels;
    std::vector<Material> list;
    for (const int set : {0, 1}) {
        const PreparedImage height = prepared(TEXTURE_SETS[set], TEXTURE_HEIGHT);
        list.push_back(
            {TEXTURE_SETS[set].name,
             uploaded(*prepared(TEXTURE_SETS[set], TEXTURE_COLOUR).texels, TEXTURE_COLOUR),
             uploaded(*height.texels, TEXTURE_HEIGHT), uploadedHeightSamples(height.heightSamples),
             heightsOf(*height.texels)});
    }
    HeightField flat{512, 512, {}};
    const HeightTexels flatHeights = flatToppedBricks();
    for (const unsigned char level : flatHeights.levels)
        flat.heights.push_back(static_cast<std::uint16_t>(level * 257));
    list.insert(list.begin() + 1,
                {"flat-topped bricks", uploaded(brickColour, TEXTURE_COLOUR),
                 uploaded(*buildNormalMap(flat, BUILT_IN_HEIGHT_SCALE), TEXTURE_HEIGHT),
                 uploadedHeightSamples(*buildConeLevels(flat)), flatHeights});
    return list;
}

void bindMaterial(const Material &material) {
    glActiveTexture(COLOUR_UNIT);
    glBindTexture(GL_TEXTURE_2D, material.colour);
    glActiveTexture(NORMAL_MAP_UNIT);
    glBindTexture(GL_TEXTURE_2D, material.normalMap);
    glActiveTexture(GL_TEXTURE0);
}

// The camera looks down -z at the quad's centre, one unit away; the quad's
// normal leans VIEW_DEGREES toward +y, its t running up the slope.
void setScene() {
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FIELD_OF_VIEW, static_cast<double>(WIDTH) / HEIGHT, 0.01, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, GLOBAL_AMBIENT);
    const float positions[2][4] = {{0.5f, 1.0f, 0.0f, 1.0f}, {-1.0f, 0.2f, -0.5f, 1.0f}};
    for (int light = 0; light < 2; ++light) {
        glLightfv(GL_LIGHT0 + light, GL_DIFFUSE, LIGHT_DIFFUSE[light]);
        glLightfv(GL_LIGHT0 + light, GL_POSITION, positions[light]);
    }
    glProgramEnvParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, PARALLAX_PARAMETER, SCALE, BIAS, 1.0f,
                               0.0f);
    glDisable(GL_DEPTH_TEST);
}

void drawQuad() {
    const double angle = VIEW_DEGREES * M_PI / 180.0;
    const double normal[3] = {0.0, std::sin(angle), std::cos(angle)};
    const double up[3] = {0.0, std::cos(angle), -std::sin(angle)}; // the bitangent
    const double half = 4.0;
    glBegin(GL_TRIANGLE_STRIP);
    for (const double v : {-half, half}) {
        for (const double u : {-half, half}) {
            glNormal3dv(normal);
            glMultiTexCoord2d(GL_TEXTURE0, u * REPEATS_PER_UNIT, v * REPEATS_PER_UNIT);
            glMultiTexCoord3dv(BITANGENT_COORDS, up);
            glMultiTexCoord3d(TANGENT_COORDS, 1.0, 0.0, 0.0);
            glVertex3d(u, v * up[1], -1.0 + v * up[2]);
        }
    }
    glEnd();
}

// A sampler that filters within one mipmap level.
GLuint oneLevelSampler() {
    static const GLuint sampler = repeatingSampler(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR);
    return sampler;
}

void useProgram(GLuint vertexProgram, const Material &material, const Contender &contender,
                GLuint program) {
    static const BaseLevelSamplers samplers = makeBaseLevelSamplers();
    bindHeightSamples(contender.heightsFromNormalMap ? material.normalMap : material.heightSamples,
                      samplers);
    // The normal map has no cones: only the layered marches read it on unit 3.
    if (contender.heightsFromNormalMap)
        glBindSampler(HEIGHT_SAMPLES_UNIT - GL_TEXTURE0, oneLevelSampler());
    if (contender.glsl) {
        glDisable(GL_VERTEX_PROGRAM_ARB);
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
        glUseProgram(program);
        return;
    }
    glUseProgram(0);
    glEnable(GL_VERTEX_PROGRAM_ARB);
    glBindProgramARB(GL_VERTEX_PROGRAM_ARB, vertexProgram);
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, program);
}

// The processor time of this thread so far.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct DrawCost {
    double elapsed;   // milliseconds
    double processor; // milliseconds of this thread's time
};

DrawCost drawCost(GLuint vertexProgram, const Material &material, const Contender &contender) {
    useProgram(vertexProgram, material, contender, contender.lit);
    glFinish();
    const double start = threadMilliseconds();
    const double elapsed = milliseconds([] {
        drawQuad();
        glFinish();
    });
    return {elapsed, threadMilliseconds() - start};
}

std::vector<float> drawnFloats(GLuint vertexProgram, const Material &material,
                               const Contender &contender, GLuint program) {
    useProgram(vertexProgram, material, contender, program);
    drawQuad();
    std::vector<float> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_FLOAT, pixels.data());
    return pixels;
}

struct Accuracy {
    double mean, p95, overOneTexel; // texels, texels, share
    double overOneLayer;            // share farther off than one layer of LAYERS reaches
};

// How far each contender lands from the reference, in texels of the height texture.
std::vector<Accuracy> accuracies(GLuint vertexProgram, const Material &material,
                                 const std::vector<Contender> &list) {
    GLuint target = 0, framebuffer = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, WIDTH, HEIGHT, 0, GL_RGBA, GL_FLOAT, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);

    const GLuint rayText = arbProgram(GL_FRAGMENT_PROGRAM_ARB, "ray", RAY_TEXT);
    const std::vector<float> rays = drawnFloats(vertexProgram, material, {"ray", false}, rayText);
    std::vector<std::size_t> pixels;
    std::vector<double> expected;
    std::vector<double> layerReaches; // texels across per layer of LAYERS
    for (int row = 0; row < HEIGHT; row += REFERENCE_STRIDE) {
        for (int column = 0; column < WIDTH; column += REFERENCE_STRIDE) {
            const std::size_t at = (static_cast<std::size_t>(row) * WIDTH + column) * 4;
            double s, t;
            referenceHit(material.heights, {rays[at], rays[at + 1], rays[at + 2], rays[at + 3]},
                         SCALE, BIAS, s, t);
            pixels.push_back(at);
            expected.insert(expected.end(), {s, t});
            layerReaches.push_back(std::hypot(rays[at + 2] * material.heights.width,
                                              rays[at + 3] * material.heights.height) *
                                   SCALE / LAYERS);
        }
    }
    std::vector<Accuracy> result;
    for (const Contender &contender : list) {
        const std::vector<float> found =
            drawnFloats(vertexProgram, material, contender, contender.coordinates);
        std::vector<double> errors;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            errors.push_back(
                std::hypot((found[pixels[i]] - expected[2 * i]) * material.heights.width,
                           (found[pixels[i] + 1] - expected[2 * i + 1]) * material.heights.height));
        }
        double sum = 0.0, over = 0.0, overLayer = 0.0;
        for (std::size_t i = 0; i < errors.size(); ++i) {
            sum += errors[i];
            over += errors[i] > 1.0 ? 1.0 : 0.0;
            overLayer += errors[i] > layerReaches[i] ? 1.0 : 0.0;
        }
        const auto p95 = errors.begin() + static_cast<long>(errors.size() * 95 / 100);
        std::nth_element(errors.begin(), p95, errors.end());
        result.push_back(
            {sum / errors.size(), *p95, over / errors.size(), overLayer / errors.size()});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    glDeleteProgramsARB(1, &rayText);
    return result;
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    openWindow();
    glutDisplayFunc([] {});
    glutReshapeWindow(WIDTH, HEIGHT);
    glutMainLoopEvent();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

    const std::optional<ProgramText> vertexText = readProgramText("bump_parallax.vp");
    if (!vertexText) {
        std::fprintf(stderr, "bench_peer: no bump_parallax.vp\n");
        return 1;
    }
    const GLuint vertexProgram =
        arbProgram(GL_VERTEX_PROGRAM_ARB, "bump_parallax.vp", vertexText->text);
    setScene();

    const std::vector<Contender> list = contenders();
    // With LP_NUM_THREADS=0 llvmpipe draws on this thread, whose processor
    // time is then a draw's whole work, little swayed by other processes.
    const char *threads = std::getenv("LP_NUM_THREADS");
    const bool drawsOnThisThread = threads != nullptr && std::string(threads) == "0";
    std::printf("%dx%d, one quad %.0f degrees off the normal at the centre, depth range %.2f; "
                "cost: draw + glFinish, median of %d rounds, ratio to the first contender taken "
                "round by round; error: texels from a CPU march of %d steps and %d halvings "
                "(one pixel in %d x %d)\n",
                WIDTH, HEIGHT, VIEW_DEGREES, SCALE, rounds, REFERENCE_STEPS, REFERENCE_HALVINGS,
                REFERENCE_STRIDE, REFERENCE_STRIDE);
    for (const Material &material : materials()) {
        bindMaterial(material);
        for (const Contender &contender : list)
            drawCost(vertexProgram, material, contender);
        std::vector<std::vector<double>> times(list.size()), ratios(list.size());
        std::vector<std::vector<double>> processor(list.size());
        for (int round = 0; round < rounds; ++round) {
            std::vector<DrawCost> frame(list.size());
            for (std::size_t k = 0; k < list.size(); ++k) {
                const std::size_t i = (k + round) % list.size();
                frame[i] = drawCost(vertexProgram, material, list[i]);
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                times[i].push_back(frame[i].elapsed);
                ratios[i].push_back(frame[i].elapsed / frame[0].elapsed);
                processor[i].push_back(frame[i].processor / frame[0].processor);
            }
        }
        const std::vector<Accuracy> accuracy = accuracies(vertexProgram, material, list);
        std::printf("\n%s:\n  %-42s %9s %7s %8s %8s %8s %8s%s\n", material.name.c_str(), "", "ms",
                    "ratio", "mean", "p95", ">1 texel", ">1 layer",
                    drawsOnThisThread ? "  processor" : "");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::printf("  %-42s %9.2f %6.2fx %8.2f %8.2f %7.1f%% %7.2f%%", list[i].name.c_str(),
                        median(times[i]), median(ratios[i]), accuracy[i].mean, accuracy[i].p95,
                        100.0 * accuracy[i].overOneTexel, 100.0 * accuracy[i].overOneLayer);
            if (drawsOnThisThread)
                std::printf("  %8.2fx", median(processor[i]));
            std::printf("\n");
        }
    }
    return 0;
}
