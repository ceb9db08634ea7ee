// Watching files on Linux: inotify on the folders that hold them, read
// without blocking; paths whose folders cannot be watched are polled.
#include "platform/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"

namespace {

// Editors save in every way: in place (modify, close), through a temporary
// file renamed over the name (moved to), or by deleting and creating the
// file again (delete, create, modify, close).
constexpr std::uint32_t WRITING_EVENTS = IN_MODIFY | IN_CREATE;
constexpr std::uint32_t CHANGED_EVENTS =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB;

void reportAll(const FileWatch &watch, FileEvent event, std::vector<FileChange> &changes) {
    for (int index = 0; index < static_cast<int>(watch.paths.size()); ++index) {
        if (watch.paths[index].descriptor >= 0) {
            changes.push_back({index, event});
        }
    }
}

// The folder's watch is gone (the folder was deleted or unmounted): its
// paths have changed, and are polled from now on.
void pollFolderFromNow(FileWatch &watch, int descriptor, std::vector<FileChange> &changes) {
    for (int index = 0; index < static_cast<int>(watch.paths.size()); ++index) {
        WatchedPath &watched = watch.paths[index];
        if (watched.descriptor == descriptor) {
            watched.descriptor = -1;
            watched.reported = watched.seen = fileSignature(watched.path);
            changes.push_back({index, FileEvent::Changed});
        }
    }
}

void handleEvent(FileWatch &watch, const inotify_event &event, std::vector<FileChange> &changes) {
    if (event.mask & IN_Q_OVERFLOW) {
        reportAll(watch, FileEvent::Changed, changes); // events were lost
        return;
    }
    if (event.mask & IN_IGNORED) {
        pollFolderFromNow(watch, event.wd, changes);
        return;
    }
    if (event.len == 0) {
        return; // about the folder itself
    }
    const FileEvent kind = event.mask & CHANGED_EVENTS ? FileEvent::Changed : FileEvent::Writing;
    for (int index = 0; index < static_cast<int>(watch.paths.size()); ++index) {
        const WatchedPath &watched = watch.paths[index];
        if (watched.descriptor == event.wd && watched.name == event.name) {
            changes.push_back({index, kind});
        }
    }
}

} // namespace

void startFileWatch(FileWatch &watch, const std::vector<std::string> &paths, int nowMs) {
    if (watch.notifyDescriptor >= 0) {
        close(watch.notifyDescriptor);
    }
    watch = FileWatch();
    watch.nextPollMs = nowMs + POLL_INTERVAL_MS;
    for (const std::string &path : paths) {
        watch.paths.push_back(watchedPath(path));
    }
    if (paths.empty()) {
        return;
    }
    watch.notifyDescriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch.notifyDescriptor < 0) {
        logMessage("Watching files by polling once a second: inotify: %s", std::strerror(errno));
        return;
    }
    for (WatchedPath &watched : watch.paths) {
        // The same folder gives the same descriptor each time it is added.
        watched.descriptor = inotify_add_watch(watch.notifyDescriptor, watched.folder.c_str(),
                                               WRITING_EVENTS | CHANGED_EVENTS | IN_ONLYDIR);
    }
}

std::vector<FileChange> takeFileChanges(FileWatch &watch, int nowMs) {
    std::vector<FileChange> changes;
    if (watch.notifyDescriptor >= 0) {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = read(watch.notifyDescriptor, buffer, sizeof buffer);
            if (length <= 0) {
                break; // EAGAIN: nothing more is waiting
            }
            for (ssize_t offset = 0; offset < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
                handleEvent(watch, *event, changes);
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }
    pollFiles(watch, nowMs, changes);
    return changes;
}
