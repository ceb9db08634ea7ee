// The units the parallax methods read a set's height samples from.
#include "render/height_sample_units.h"

#include "platform/gl.h"
#include "render/program_interface.h"

namespace {

bool hasSamplerObjects() {
    return epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_sampler_objects");
}

} // namespace

unsigned int repeatingSampler(unsigned int minifying, unsigned int magnifying) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minifying));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magnifying));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return sampler;
}

BaseLevelSamplers makeBaseLevelSamplers() {
    if (!hasSamplerObjects())
        return {};
    // A minifying filter without mipmaps reads the base level only.
    return {repeatingSampler(GL_NEAREST, GL_NEAREST), repeatingSampler(GL_LINEAR, GL_LINEAR)};
}

void bindHeightSamples(unsigned int texture, const BaseLevelSamplers &samplers) {
    // Without sampler objects the two base-level units read the texture as
    // unit 3 does, mipmapped and filtered: the same surface, at more cost.
    const struct {
        GLenum unit;
        GLuint sampler;
    } units[] = {{HEIGHT_SAMPLES_UNIT, 0},
                 {UNFILTERED_BASE_UNIT, samplers.unfiltered},
                 {FILTERED_BASE_UNIT, samplers.filtered}};
    for (const auto &unit : units) {
        glActiveTextureARB(unit.unit);
        glBindTexture(GL_TEXTURE_2D, texture);
        if (samplers.filtered != 0)
            glBindSampler(unit.unit - GL_TEXTURE0_ARB, unit.sampler);
    }
    glActiveTextureARB(GL_TEXTURE0_ARB);
}
