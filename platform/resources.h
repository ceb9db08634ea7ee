// Where the viewer's images and program texts live.
#pragma once

#include <string>
#include <vector>

// Where the resource folder is looked for, in order, each ending in '/':
// resources/ beside the executable, then ../share/parallax-viewer/ relative
// to it (an installed viewer); just resources/ in the working directory when
// the executable's path is not known.
std::vector<std::string> resourceFolderCandidates();

// The resource folder: the first of the candidates that exists, found once.
// When none does, one log line names them all and the last is used.
const std::string &resourceFolder();

// The folder resourceFolder() finds, looked for afresh and without a log
// line: safe on any thread.
std::string findResourceFolderQuietly();

// Points resource lookups at another folder; tests use it for fixtures.
void setResourceFolder(const std::string &folder);

// resourceFolder() + fileName.
std::string resourcePath(const std::string &fileName);
