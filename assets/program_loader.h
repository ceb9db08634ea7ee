// Loading the ARB vertex and fragment program texts into program objects.
#pragma once

#include <cstdint>

// Program texts larger than this are refused unread. Ours take 1.5 to 3 KiB;
// the longest program the hardware named in the viewer's requirements runs
// (1024 fragment instructions) fits even at 100 bytes a line with comments.
constexpr std::uint64_t MAX_PROGRAM_TEXT_BYTES = 128 * 1024;

// Reads fileName (from the working directory, else the resource folder) and
// makes it the source of programName on target. Logs "Error loading NAME
// program" when no regular file of at most MAX_PROGRAM_TEXT_BYTES can be read,
// and also the GL's position and message when the GL refuses the text.
void loadProgram(const char *fileName, unsigned int target, unsigned int programName);

// Loads the entries of PROGRAM_TABLE that are loaded at start-up into their
// slots, and marks the fragment slots loaded.
void loadPrograms();

// Loads the fragment pair that starts at slot pair, each member the first
// time only: a text that cannot be loaded is logged once, as at start-up.
void loadFragmentPair(int pair);
