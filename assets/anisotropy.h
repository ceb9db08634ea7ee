// How much anisotropic filtering the colour and detail textures get.
#pragma once

// The maximum anisotropy for the colour and detail textures on the GL whose
// GL_RENDERER string is given: 8, except 1 on a renderer that runs on the
// CPU (Mesa's llvmpipe, softpipe and swrast). Their anisotropic filter walks
// the whole footprint of every texel it samples, which at grazing angles and
// along wireframe lines turns one frame into seconds; without it, oblique
// texels only look less sharp.
float maxAnisotropyFor(const char *renderer);
