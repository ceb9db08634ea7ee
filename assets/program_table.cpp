// The program table, made from the techniques, and the state record's slot
// of each entry.
#include "assets/program_table.h"

#include "app/viewer_state.h"
#include "platform/gl.h"

namespace {

std::array<ProgramSlot, PROGRAM_SLOT_COUNT> programTable() {
    std::array<ProgramSlot, PROGRAM_SLOT_COUNT> table{};
    int entry = 0;
    for (int technique = 0; technique < PROGRAM_TECHNIQUE_COUNT; ++technique) {
        table[entry++] = {PROGRAM_TECHNIQUES[technique].vertexText, GL_VERTEX_PROGRAM_ARB,
                          technique};
    }
    for (int technique = 0; technique < PROGRAM_TECHNIQUE_COUNT; ++technique) {
        for (int detail = 0; detail < 2; ++detail) {
            table[entry++] = {PROGRAM_TECHNIQUES[technique].fragmentTexts[detail],
                              GL_FRAGMENT_PROGRAM_ARB, 2 * technique + detail};
        }
    }
    return table;
}

} // namespace

const std::array<ProgramSlot, PROGRAM_SLOT_COUNT> PROGRAM_TABLE = programTable();

unsigned int &slotName(const ProgramSlot &program) {
    unsigned int *names = program.target == GL_VERTEX_PROGRAM_ARB ? viewer.gl.vertexPrograms
                                                                  : viewer.gl.fragmentPrograms;
    return names[program.slot];
}
