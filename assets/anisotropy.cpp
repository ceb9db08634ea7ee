// Choosing the textures' maximum anisotropy by renderer (no GL: testable on its own).
#include "assets/anisotropy.h"

#include <cstring>

namespace {

constexpr float GPU_MAX_ANISOTROPY = 8.0f;

// What Mesa's renderers that run on the CPU put in GL_RENDERER:
// "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer"
// (classic swrast) and "swrast".
const char *const CPU_RENDERERS[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};

} // namespace

float maxAnisotropyFor(const char *renderer) {
    if (renderer == nullptr) {
        return GPU_MAX_ANISOTROPY;
    }
    for (const char *cpuRenderer : CPU_RENDERERS) {
        if (std::strstr(renderer, cpuRenderer) != nullptr) {
            return 1.0f;
        }
    }
    return GPU_MAX_ANISOTROPY;
}
