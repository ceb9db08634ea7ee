// Loading the ARB program texts into the viewer's program slots.
#include "assets/program_loader.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/viewer_state.h"
#include "assets/program_error_line.h"
#include "assets/program_table.h"
#include "platform/gl.h"
#include "platform/log.h"
#include "platform/regular_file.h"
#include "platform/resources.h"

namespace {

// The working directory first, then the resource folder. A text in the
// working directory that is not a regular file within the cap (a folder, a
// FIFO, a link to a device) counts as absent.
std::optional<std::string> readProgramText(const char *fileName) {
    if (std::optional<std::string> text = readRegularFile(fileName, MAX_PROGRAM_TEXT_BYTES)) {
        return text;
    }
    return readRegularFile(resourcePath(fileName), MAX_PROGRAM_TEXT_BYTES);
}

} // namespace

void loadProgram(const char *fileName, unsigned int target, unsigned int programName) {
    const std::optional<std::string> text = readProgramText(fileName);
    if (!text) {
        logMessage("Error loading %s program", fileName);
        return;
    }

    // The GL takes the bytes before the first zero.
    const std::string_view source = text->c_str();
    glBindProgramARB(target, programName);
    glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(source.size()),
                       source.data());

    GLint errorPosition = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
    if (errorPosition != -1) {
        const char *glMessage =
            reinterpret_cast<const char *>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
        std::string message = glMessage ? glMessage : "";
        message.erase(message.find_last_not_of(" \n") + 1); // the GL ends it with a line feed
        logMessage("Error loading %s program", fileName);
        logMessage("%s:%d: error at position %d: %s", fileName, lineAt(source, errorPosition),
                   errorPosition, message.c_str());
    }
}

void loadPrograms() {
    for (const ProgramSlot &program : PROGRAM_TABLE) {
        if (program.loadedAtStart) {
            loadProgram(program.fileName.c_str(), program.target, slotName(program));
            if (program.target == GL_FRAGMENT_PROGRAM_ARB)
                viewer.gl.fragmentProgramLoaded[program.slot] = 1;
        }
    }
}

void loadFragmentPair(int pair) {
    for (int slot = pair; slot < pair + 2; ++slot) {
        if (!viewer.gl.fragmentProgramLoaded[slot]) {
            const ProgramSlot &program = fragmentSlotEntry(slot);
            loadProgram(program.fileName.c_str(), program.target, slotName(program));
            viewer.gl.fragmentProgramLoaded[slot] = 1;
        }
    }
}
