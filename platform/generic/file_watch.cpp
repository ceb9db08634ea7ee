// Watching files where the system offers no change notification that the
// viewer knows: every path is polled once a second.
#include "platform/file_watch.h"

#include "platform/log.h"

void startFileWatch(FileWatch &watch, const std::vector<std::string> &paths, int nowMs) {
    watch = FileWatch();
    watch.nextPollMs = nowMs + POLL_INTERVAL_MS;
    for (const std::string &path : paths) {
        watch.paths.push_back(watchedPath(path));
    }
    if (!paths.empty()) {
        logMessage("Watching files by polling once a second: this system has no inotify");
    }
}

std::vector<FileChange> takeFileChanges(FileWatch &watch, int nowMs) {
    std::vector<FileChange> changes;
    pollFiles(watch, nowMs, changes);
    return changes;
}
