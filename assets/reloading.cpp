// Loading the watched files again as they change.
#include "assets/reloading.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "assets/program_loader.h"
#include "assets/texture_loader.h"
#include "assets/texture_reload.h"
#include "platform/file_watch.h"
#include "platform/gl.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

// The index among the file's paths of the one its text is read from now; -1
// when none can be read.
int pathInUse(const WatchedFile &file, const std::optional<ProgramText> &text) {
    if (!text) {
        return -1;
    }
    const auto found = std::find(file.paths.begin(), file.paths.end(), text->path);
    return static_cast<int>(found - file.paths.begin());
}

void noteReloaded(Reload &reload, const std::string &path) {
    reload.lastFile = std::filesystem::path(path).filename().string();
    reload.lastTime = std::chrono::system_clock::now();
    logMessage("Reloaded %s", path.c_str());
}

// Whether a file of this kind has a change that is not due yet: the changed
// files of a kind are loaded together once none of them is still settling,
// so that files saved one after another (a colour and a height image
// exported together, a vertex and a fragment program saved at once) are
// shown together, not some before the others.
bool kindSettling(const Reload &reload, WatchedKind kind, int nowMs) {
    for (const WatchedFile &file : reload.files) {
        if (file.kind == kind && changeSettling(file.change, nowMs)) {
            return true;
        }
    }
    return false;
}

void noteChanges(Reload &reload, bool reloadAll, int nowMs) {
    for (const FileChange &change : takeFileChanges(reload.watch, nowMs)) {
        const auto [file, path] = watchedPathOwner(reload.files, change.path);
        noteFileEvent(reload.files[file].change, change.event, nowMs);
        reload.files[file].changedPaths |= 1u << path;
    }
    if (reloadAll) {
        for (WatchedFile &file : reload.files) {
            requestLoadNow(file.change);
        }
    }
}

// A program text is loaded again when the one in use changed, or when
// another one is in use now: one created in the working directory takes
// over, and when it goes the resource folder's takes its place again. A
// change to a text that another one hides is not loaded.
void reloadProgramText(Reload &reload, GLObjects &gl, WindowMessages &messages, WatchedFile &file) {
    const bool asked = file.change.now;
    const unsigned changedPaths = file.changedPaths;
    file.change = PendingChange();
    file.changedPaths = 0;
    // A parallax variant no row has drawn with yet is read when one first
    // does, as it is then.
    if (!programTextInUse(gl, file.name.c_str())) {
        return;
    }

    const std::optional<ProgramText> text = readProgramText(file.name.c_str());
    const int inUse = pathInUse(file, text);
    const bool inUseChanged = inUse >= 0 && (changedPaths & (1u << inUse));
    if (!asked && !inUseChanged && inUse == file.loadedPath) {
        return;
    }
    file.loadedPath = inUse;
    if (!text) {
        reportProgramNotLoaded(file.name.c_str(), messages);
    } else if (replaceProgramText(gl, messages, file.name.c_str(), text->text)) {
        noteReloaded(reload, text->path);
    }
}

void reloadDueProgramTexts(Reload &reload, GLObjects &gl, WindowMessages &messages, int nowMs) {
    if (kindSettling(reload, WatchedKind::ProgramText, nowMs)) {
        return;
    }
    for (WatchedFile &file : reload.files) {
        if (file.kind == WatchedKind::ProgramText && changeDue(file.change, nowMs)) {
            reloadProgramText(reload, gl, messages, file);
        }
    }
}

// The changed images go to the thread together, and are uploaded in one frame.
void startPreparingDueImages(Reload &reload, int nowMs) {
    if (reloadingImages() || kindSettling(reload, WatchedKind::Image, nowMs)) {
        return;
    }
    std::vector<ImageRequest> requests;
    for (int index = 0; index < static_cast<int>(reload.files.size()); ++index) {
        WatchedFile &file = reload.files[index];
        if (file.kind == WatchedKind::Image && changeDue(file.change, nowMs)) {
            file.change = PendingChange();
            file.changedPaths = 0;
            file.readFrom = fileSignature(file.paths[0]);
            file.failure = HeldFailure();
            reload.imageBatch.push_back(index);
            requests.insert(requests.end(), file.images.begin(), file.images.end());
        }
    }
    if (!requests.empty()) {
        startReloadingImages(requests);
    }
}

// Uploads what the thread made, all in this frame. An image that did not
// decode leaves its texture as it was, and what the log and the window are
// to say of it is held until it is known whether the file was caught being
// written.
void uploadPreparedImages(Reload &reload, GLObjects &gl, WindowMessages &messages, int nowMs) {
    const std::optional<std::vector<PreparedImage>> images = takeReloadedImages();
    if (!images) {
        return;
    }
    std::size_t next = 0;
    for (int index : reload.imageBatch) {
        WatchedFile &file = reload.files[index];
        bool loaded = true;
        for (std::size_t role = 0; role < file.images.size(); ++role) {
            const PreparedImage &image = (*images)[next++];
            if (image.texels) {
                loadTexture(gl.textureNames[USER_TEXTURE_SET][image.request.role],
                            gl.heightSampleTextures[USER_TEXTURE_SET], image);
                for (const std::string &line : image.windowLines)
                    showInWindow(messages, line);
            } else if (loaded) { // a file that fails in two roles is told once
                file.failure = {image.log, image.windowLines, nowMs};
            }
            loaded = loaded && image.texels.has_value();
        }
        if (loaded) {
            noteReloaded(reload, file.paths[0]);
        }
    }
    reload.imageBatch.clear();
}

// Tells the held failures of files that have stayed as they were since, and
// drops those of files caught being written, which are read again.
void tellSettledReadFailures(Reload &reload, WindowMessages &messages, int nowMs) {
    for (WatchedFile &file : reload.files) {
        if (file.failure.log.empty()) {
            continue;
        }
        switch (judgeReadFailure(file.change, file.readFrom, fileSignature(file.paths[0]),
                                 file.failure.atMs, nowMs)) {
        case ReadFailure::Hold:
            continue;
        case ReadFailure::Report:
            for (const std::string &line : file.failure.log)
                logMessage("%s", line.c_str());
            for (const std::string &line : file.failure.windowLines)
                showInWindow(messages, line);
            break;
        case ReadFailure::ReadAgain:
            break;
        }
        file.failure = HeldFailure();
    }
}

} // namespace

void startWatchingForReloads(Reload &reload, const TextureSetList &textureSets,
                             const GLObjects &gl) {
    reload.files = watchedFiles(textureSets, resourceFolder());
    // Only the texts start-up loaded are read: another method's are read
    // when a row first draws with them.
    for (WatchedFile &file : reload.files) {
        if (file.kind == WatchedKind::ProgramText && programTextInUse(gl, file.name.c_str())) {
            file.loadedPath = pathInUse(file, readProgramText(file.name.c_str()));
        }
    }
    startFileWatch(reload.watch, watchedPaths(reload.files), glutGet(GLUT_ELAPSED_TIME));
}

void reloadChangedFiles(Reload &reload, GLObjects &gl, WindowMessages &messages, bool reloadAll) {
    const int nowMs = glutGet(GLUT_ELAPSED_TIME);
    noteChanges(reload, reloadAll, nowMs);
    uploadPreparedImages(reload, gl, messages, nowMs);
    tellSettledReadFailures(reload, messages, nowMs);
    reloadDueProgramTexts(reload, gl, messages, nowMs);
    startPreparingDueImages(reload, nowMs);
}
