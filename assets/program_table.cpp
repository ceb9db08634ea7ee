// The program table and the state record's slot of each entry.
#include "assets/program_table.h"

#include "platform/gl.h"

const ProgramSlot PROGRAM_TABLE[PROGRAM_SLOT_COUNT] = {
    {"bump.vp", GL_VERTEX_PROGRAM_ARB, 0},
    {"bump_parallax.vp", GL_VERTEX_PROGRAM_ARB, 1},
    {"bump_parallax.vp", GL_VERTEX_PROGRAM_ARB, 2},
    {"bump.fp", GL_FRAGMENT_PROGRAM_ARB, 0},
    {"bump_detail.fp", GL_FRAGMENT_PROGRAM_ARB, 1},
    {"parallax.fp", GL_FRAGMENT_PROGRAM_ARB, 2},
    {"parallax_detail.fp", GL_FRAGMENT_PROGRAM_ARB, 3},
    {"bump_parallax.fp", GL_FRAGMENT_PROGRAM_ARB, 4},
    {"bump_parallax_detail.fp", GL_FRAGMENT_PROGRAM_ARB, 5},
};

unsigned int &slotName(const ProgramSlot &program) {
    unsigned int *names = program.target == GL_VERTEX_PROGRAM_ARB ? viewer.gl.vertexPrograms
                                                                  : viewer.gl.fragmentPrograms;
    return names[program.slot];
}
