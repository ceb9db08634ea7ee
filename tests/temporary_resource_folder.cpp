// A temporary resource folder for tests that load from their own files.
#include "tests/temporary_resource_folder.h"

#include <system_error>

#include <unistd.h>

#include "platform/resources.h"

TemporaryResourceFolder::TemporaryResourceFolder(const std::string &name)
    : previous_(resourceFolder()),
      path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
    setResourceFolder(path_.string());
}

TemporaryResourceFolder::~TemporaryResourceFolder() {
    setResourceFolder(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
