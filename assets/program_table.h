// The program table: which text fills which of the state record's program slots.
#pragma once

#include "app/viewer_state.h"

struct ProgramSlot {
    const char *fileName;
    unsigned int target; // GL_VERTEX_PROGRAM_ARB or GL_FRAGMENT_PROGRAM_ARB
    int slot;            // index into vertexPrograms or fragmentPrograms, by target
};

constexpr int PROGRAM_SLOT_COUNT = VERTEX_PROGRAM_COUNT + FRAGMENT_PROGRAM_COUNT;

// In loading order. The parallax rows share a vertex program text but each
// has its own program object; the fragment slots are (plain, detail) pairs.
extern const ProgramSlot PROGRAM_TABLE[PROGRAM_SLOT_COUNT];

// The GL program name that the entry's slot holds in the state record.
unsigned int &slotName(const ProgramSlot &program);
