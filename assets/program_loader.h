// Loading the ARB vertex and fragment program texts into program objects.
#pragma once

// Reads fileName (from the working directory, else the resource folder) and
// makes it the source of programName on target. Logs "Error loading NAME
// program" when the file cannot be read, and also the GL's position and
// message when the GL refuses the text.
void loadProgram(const char *fileName, unsigned int target, unsigned int programName);

// Loads every entry of PROGRAM_TABLE into its slot.
void loadPrograms();
