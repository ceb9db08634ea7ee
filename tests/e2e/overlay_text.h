// Reading the help overlay's lines back from window captures. Its text is a
// fixed-width bitmap font at places the overlay's layout gives, so each
// character cell can be matched against cells learnt from lines whose text
// is known.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "tests/e2e/pixels.h"

namespace e2e {

// The overlay's panel in window pixels for these lines.
Region helpPanel(const std::vector<std::string> &lines);

class OverlayReader {
  public:
    // When line `line` of the capture can show text followed by blanks
    // (every cell already learnt stands for the character text has there, and
    // no character of text is known by another cell), learns its new cells
    // and returns true; otherwise learns nothing and returns false. Blanks
    // are looked for only within the panel's cells across, panelCells: past
    // its edge lies the scene.
    bool accept(const Bitmap &capture, int line, const std::string &text,
                std::size_t panelCells = SIZE_MAX);

    // The first `length` characters of line `line`, '?' for cells not learnt,
    // without trailing blanks.
    std::string read(const Bitmap &capture, int line, std::size_t length) const;

  private:
    std::map<std::vector<bool>, char> characters_; // cell pixels lit by text -> character
};

// The index of the line that starts with prefix; -1 when none does.
int lineStarting(const std::vector<std::string> &lines, const std::string &prefix);

// The lines whose text does not depend on time: all but the frame rate and the rows' times.
std::vector<int> steadyLines(const std::vector<std::string> &lines);

// Learns from every steady line of a capture, or from none when one does not fit.
bool acceptSteadyLines(OverlayReader &reader, const Bitmap &capture,
                       const std::vector<std::string> &lines);

} // namespace e2e
