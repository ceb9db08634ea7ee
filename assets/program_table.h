// The techniques that rows draw with ARB programs, and the program table that
// follows from them: which text fills which of the state record's slots.
#pragma once

#include <array>
#include <iterator>

// A way of shading a row with a vertex program and a (plain, detail) pair of
// fragment programs, named by the file names of their texts.
struct ProgramTechnique {
    const char *label; // as the row's label shows it, without "detail "
    const char *vertexText;
    const char *fragmentTexts[2]; // detail off, detail on
};

// Each technique has program objects of its own, even where it shares a text:
// vertex slot i and the fragment pair that starts at slot 2i.
inline constexpr ProgramTechnique PROGRAM_TECHNIQUES[] = {
    {"bump mapping", "bump.vp", {"bump.fp", "bump_detail.fp"}},
    {"parallax mapping", "bump_parallax.vp", {"parallax.fp", "parallax_detail.fp"}},
    {"parallax bump mapping", "bump_parallax.vp", {"bump_parallax.fp", "bump_parallax_detail.fp"}},
};
constexpr int PROGRAM_TECHNIQUE_COUNT = static_cast<int>(std::size(PROGRAM_TECHNIQUES));

constexpr int VERTEX_PROGRAM_COUNT = PROGRAM_TECHNIQUE_COUNT;
constexpr int FRAGMENT_PROGRAM_COUNT = 2 * PROGRAM_TECHNIQUE_COUNT;
constexpr int PROGRAM_SLOT_COUNT = VERTEX_PROGRAM_COUNT + FRAGMENT_PROGRAM_COUNT;

struct ProgramSlot {
    const char *fileName;
    unsigned int target; // GL_VERTEX_PROGRAM_ARB or GL_FRAGMENT_PROGRAM_ARB
    int slot;            // index into vertexPrograms or fragmentPrograms, by target
};

// Every slot in loading order: the vertex programs, then the fragment
// programs pair by pair, each in its techniques' order.
extern const std::array<ProgramSlot, PROGRAM_SLOT_COUNT> PROGRAM_TABLE;

// The GL program name that the entry's slot holds in the state record.
unsigned int &slotName(const ProgramSlot &program);
