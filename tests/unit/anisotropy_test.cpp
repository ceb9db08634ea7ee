// The anisotropic filtering each renderer gets for colour and detail textures.
#include <gtest/gtest.h>

#include "assets/anisotropy.h"

namespace {

// Mesa's renderers on the CPU get no anisotropic filtering, any other GL 8.
TEST(Anisotropy, OffOnRenderersThatRunOnTheCpu) {
    const struct {
        const char *renderer;
        float expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1.0f},
        {"softpipe", 1.0f},
        {"Software Rasterizer", 1.0f},
        {"swrast", 1.0f},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 8.0f},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 8.0f},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", 8.0f},
        {"", 8.0f},
        {nullptr, 8.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.renderer ? c.renderer : "(null)");
        EXPECT_EQ(maxAnisotropyFor(c.renderer), c.expected);
    }
}

} // namespace
