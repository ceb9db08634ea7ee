// The eight ARB program texts in resources/: each assembles on this GL and fits its native limits.
#include "tests/gl/gl_context.h"

#include "platform/gl.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct ProgramText {
    const char *fileName;
    GLenum target;
};

void PrintTo(const ProgramText &text, std::ostream *out) {
    *out << text.fileName;
}

// 1-based line of a byte offset, for pointing at the GL's complaint.
int lineAt(const std::string &source, GLint position) {
    const auto end = source.begin() + std::min<std::size_t>(position, source.size());
    return 1 + static_cast<int>(std::count(source.begin(), end, '\n'));
}

GLint programInteger(GLenum target, GLenum name) {
    GLint value = 0;
    glGetProgramivARB(target, name, &value);
    return value;
}

class ProgramTexts : public ::testing::TestWithParam<ProgramText> {
  protected:
    void SetUp() override { ensureGLWindow(); }
};

TEST_P(ProgramTexts, AssemblesWithinNativeLimits) {
    const ProgramText &text = GetParam();
    const std::optional<std::string> source =
        readTextFile(std::string(SOURCE_DIR "/resources/") + text.fileName);
    ASSERT_TRUE(source.has_value()) << "cannot read " << text.fileName;

    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint program = 0;
    glGenProgramsARB(1, &program);
    glBindProgramARB(text.target, program);
    glProgramStringARB(text.target, GL_PROGRAM_FORMAT_ASCII_ARB,
                       static_cast<GLsizei>(source->size()), source->c_str());

    GLint errorPosition = 0;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
    const char *message = reinterpret_cast<const char *>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
    EXPECT_EQ(errorPosition, -1) << text.fileName << " line " << lineAt(*source, errorPosition)
                                 << ": " << (message != nullptr ? message : "");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << text.fileName;
    if (errorPosition == -1) {
        EXPECT_EQ(programInteger(text.target, GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB), GL_TRUE)
            << text.fileName << " exceeds the GL's native limits";
        // Recorded so that a growing program shows in the test output.
        RecordProperty("instructions",
                       programInteger(text.target, GL_PROGRAM_NATIVE_INSTRUCTIONS_ARB));
        RecordProperty("temporaries",
                       programInteger(text.target, GL_PROGRAM_NATIVE_TEMPORARIES_ARB));
        RecordProperty("parameters", programInteger(text.target, GL_PROGRAM_NATIVE_PARAMETERS_ARB));
    }

    glBindProgramARB(text.target, 0);
    glDeleteProgramsARB(1, &program);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, ProgramTexts,
    ::testing::Values(ProgramText{"bump.vp", GL_VERTEX_PROGRAM_ARB},
                      ProgramText{"bump_parallax.vp", GL_VERTEX_PROGRAM_ARB},
                      ProgramText{"bump.fp", GL_FRAGMENT_PROGRAM_ARB},
                      ProgramText{"bump_detail.fp", GL_FRAGMENT_PROGRAM_ARB},
                      ProgramText{"parallax.fp", GL_FRAGMENT_PROGRAM_ARB},
                      ProgramText{"parallax_detail.fp", GL_FRAGMENT_PROGRAM_ARB},
                      ProgramText{"bump_parallax.fp", GL_FRAGMENT_PROGRAM_ARB},
                      ProgramText{"bump_parallax_detail.fp", GL_FRAGMENT_PROGRAM_ARB}),
    [](const ::testing::TestParamInfo<ProgramText> &info) {
        std::string name = info.param.fileName;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

} // namespace
