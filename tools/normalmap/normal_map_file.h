// Writing a height image's normal map as a PNG file.
#pragma once

#include <string>

// Decodes the PNG at heightPath, computes the normal map the viewer would
// upload for it with heightScale, and writes it to outputPath as an RGBA PNG
// of the same size, replacing any file there only once it is whole and
// keeping its permissions (where outputPath is a link: the file it names).
// Returns why it could not, naming the file, in one line; empty on success.
std::string writeNormalMapFile(const std::string &heightPath, const std::string &outputPath,
                               float heightScale);
