// Loading the ARB program texts into the viewer's program slots.
#include "assets/program_loader.h"

#include <cstring>
#include <optional>
#include <string>

#include "assets/program_table.h"
#include "platform/gl.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/text_file.h"

namespace {

// The working directory first, then the resource folder.
std::optional<std::string> readProgramText(const char *fileName) {
    if (std::optional<std::string> text = readTextFile(fileName)) {
        return text;
    }
    return readTextFile(resourcePath(fileName));
}

// 1-based line of a byte offset into text.
int lineAt(const char *text, int position) {
    int line = 1;
    for (int i = 0; i < position && text[i] != '\0'; ++i) {
        line += text[i] == '\n';
    }
    return line;
}

} // namespace

void loadProgram(const char *fileName, unsigned int target, unsigned int programName) {
    const std::optional<std::string> text = readProgramText(fileName);
    if (!text) {
        logMessage("Error loading %s program", fileName);
        return;
    }

    // The GL takes the bytes before the first zero.
    const char *source = text->c_str();
    glBindProgramARB(target, programName);
    glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB,
                       static_cast<GLsizei>(std::strlen(source)), source);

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
        loadProgram(program.fileName, program.target, slotName(program));
    }
}
