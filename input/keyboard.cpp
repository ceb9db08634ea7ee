// Keyboard commands.
#include "input/keyboard.h"

#include "app/viewer_state.h"

namespace {

constexpr double BIAS_STEP = 0.005;
constexpr double LOWEST_BIAS = -0.1;
constexpr double HIGHEST_BIAS = 0.0;

// The step is taken in double precision and stored in single precision;
// the stored value is then held to the limits.
void stepParallaxBias(double step) {
    viewer.parallaxBias = static_cast<float>(static_cast<double>(viewer.parallaxBias) + step);
    const double stored = viewer.parallaxBias;
    if (stored < LOWEST_BIAS) {
        viewer.parallaxBias = static_cast<float>(LOWEST_BIAS);
    } else if (stored > HIGHEST_BIAS) {
        viewer.parallaxBias = static_cast<float>(HIGHEST_BIAS);
    }
}

void toggle(int &flag) {
    flag = !flag;
}

} // namespace

void keyboard(unsigned char key, int, int) {
    switch (key) {
    case '+':
    case '=': // a larger parallax scale (-2 x bias)
        stepParallaxBias(-BIAS_STEP);
        break;
    case '-':
    case '_':
        stepParallaxBias(BIAS_STEP);
        break;
    case 'D':
    case 'd':
        toggle(viewer.showDetail);
        break;
    case 'L':
    case 'l':
        toggle(viewer.animateLights);
        break;
    case 'T':
    case 't':
        viewer.textureSet = (viewer.textureSet + 1) % TEXTURE_SET_COUNT;
        break;
    case 'W':
    case 'w':
        toggle(viewer.wireframe);
        break;
    default:
        break;
    }
}
