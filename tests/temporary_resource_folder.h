// A temporary folder that the resource lookup uses while it exists.
#pragma once

#include <filesystem>
#include <string>

// Creates the folder NAME-PID in the system's temporary folder and points the
// resource lookup at it; destruction points the lookup back where it was and
// removes the folder.
class TemporaryResourceFolder {
  public:
    explicit TemporaryResourceFolder(const std::string &name);
    ~TemporaryResourceFolder();
    TemporaryResourceFolder(const TemporaryResourceFolder &) = delete;
    TemporaryResourceFolder &operator=(const TemporaryResourceFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }

  private:
    std::string previous_;
    std::filesystem::path path_;
};
