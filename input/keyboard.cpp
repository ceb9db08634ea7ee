// Keyboard commands. They only change the parts they are given: what needs
// the window (quitting, full screen, loading the camera) is asked for with a
// request there and carried out by the window's side, and so are the
// screenshot and loading the watched files again (F5), by the next frame.
#include "input/keyboard.h"

#include "input/controls.h"

namespace {

// Letters in either case are one key: the table holds them in lower case.
Key inLowerCase(Key pressed) {
    if (!pressed.special && pressed.code >= 'A' && pressed.code <= 'Z') {
        pressed.code += 'a' - 'A';
    }
    return pressed;
}

} // namespace

void pressKey(KeyTargets targets, Key pressed) {
    const Key wanted = inLowerCase(pressed);
    for (const Control &control : CONTROLS) {
        for (const Key &key : control.keys) {
            if (key.code != 0 && key == wanted) {
                control.act(targets, wanted);
                return;
            }
        }
    }
}

// The step is taken in double precision and stored in single precision;
// the stored value is then held to the limits.
void stepParallaxBias(Settings &settings, double step) {
    settings.parallaxBias = static_cast<float>(static_cast<double>(settings.parallaxBias) + step);
    const double stored = settings.parallaxBias;
    if (stored < LOWEST_BIAS) {
        settings.parallaxBias = static_cast<float>(LOWEST_BIAS);
    } else if (stored > HIGHEST_BIAS) {
        settings.parallaxBias = static_cast<float>(HIGHEST_BIAS);
    }
}

void stepLayers(Settings &settings, int direction) {
    const int choice = layerChoice(settings.marchLayers) + direction;
    if (choice >= 0 && choice < LAYER_CHOICE_COUNT) {
        settings.marchLayers = LAYER_COUNTS[choice];
    }
}
