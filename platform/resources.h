// Where the viewer's images and program texts live.
#pragma once

#include <string>

// The resource folder, ending in '/': resources/ beside the executable when
// it exists, else ../share/parallax-viewer/ relative to it (an installed
// viewer). Found once from /proc/self/exe.
const std::string &resourceFolder();

// Points resource lookups at another folder; tests use it for fixtures.
void setResourceFolder(const std::string &folder);

// resourceFolder() + fileName.
std::string resourcePath(const std::string &fileName);
