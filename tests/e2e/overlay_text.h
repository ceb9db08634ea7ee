// Reading the help overlay's lines back from window captures. Its text is a
// fixed-width bitmap font at places the overlay's layout gives, so each
// character cell can be matched against cells learnt from lines whose text
// is known.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tests/e2e/pixels.h"

namespace e2e {

// The overlay's panel in window pixels for these lines.
Region helpPanel(const std::vector<std::string> &lines);

class OverlayReader {
  public:
    // When line `line` of the capture can show text followed by blanks
    // (every cell already learnt stands for the character text has there, and
    // no character of text is known by another cell), learns its new cells
    // and returns true; otherwise learns nothing and returns false.
    bool accept(const Bitmap &capture, int line, const std::string &text);

    // The first `length` characters of line `line`, '?' for cells not learnt,
    // without trailing blanks.
    std::string read(const Bitmap &capture, int line, std::size_t length) const;

  private:
    std::map<std::vector<bool>, char> characters_; // cell pixels lit by text -> character
};

} // namespace e2e
