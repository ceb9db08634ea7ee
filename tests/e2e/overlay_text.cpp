// Cells of the help overlay's text: one character each, told apart by the pixels the text lights.
#include "tests/e2e/overlay_text.h"

#include <algorithm>

#include "render/help_overlay.h"

namespace e2e {

namespace {

// The text is white; the panel lets through a quarter of the scene, at most 64.
constexpr int TEXT_LEVEL = 160;
// Cells after a line's text that must be blank, so that a longer line is no match.
constexpr std::size_t BLANKS_AFTER = 4;

// Reads one character cell row by row into a flat list of lit flags, at the panel's margin plus
// padding, offset by index character widths and line line heights; for example index 2 starts two
// widths right of the first cell. Pixels past the capture's edge count as unlit, so every cell has
// the same length and cells compare as map keys.
std::vector<bool> cell(const Bitmap &capture, int line, std::size_t index) {
    const int left = HELP_MARGIN + HELP_PADDING + static_cast<int>(index) * HELP_CHARACTER_WIDTH;
    const int top = HELP_MARGIN + HELP_PADDING + line * HELP_LINE_HEIGHT;
    std::vector<bool> lit;
    for (int y = top; y < top + HELP_LINE_HEIGHT; ++y) {
        for (int x = left; x < left + HELP_CHARACTER_WIDTH; ++x) {
            if (x >= capture.width || y >= capture.height) {
                lit.push_back(false);
                continue;
            }
            const unsigned char *p =
                &capture.pixels[(static_cast<std::size_t>(y) * capture.width + x) *
                                capture.samplesPerPixel];
            // A pixel is lit when its brightest sample exceeds 160, above the at most 64 the panel
            // lets through, so only the text's white counts.
            lit.push_back(std::max({p[0], p[1], p[2]}) > TEXT_LEVEL);
        }
    }
    return lit;
}

} // namespace

Region helpPanel(const std::vector<std::string> &lines) {
    const PanelSize size = textPanelSize(lines);
    return {HELP_MARGIN, HELP_MARGIN, size.width, size.height};
}

bool OverlayReader::accept(const Bitmap &capture, int line, const std::string &lineText,
                           std::size_t panelCells) {
    // At most four blanks and never past the panel: a 10-character line in a 12-cell panel gets 2
    // blanks, while the default SIZE_MAX always gives 4.
    const std::size_t blanks =
        std::min(BLANKS_AFTER, panelCells > lineText.size() ? panelCells - lineText.size() : 0);
    const std::string text = lineText + std::string(blanks, ' ');
    // Learns into a copy, so a mismatch partway along the line leaves characters_ as it was.
    std::map<std::vector<bool>, char> learnt = characters_;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::vector<bool> pixels = cell(capture, line, i);
        const auto known = learnt.find(pixels);
        if (known != learnt.end()) {
            // This pattern already stands for another character, so the line cannot be showing
            // this text.
            if (known->second != text[i]) {
                return false;
            }
            continue;
        }
        // A new pattern for a character that already has a different one is refused, which keeps
        // one pattern per character.
        const bool characterKnown =
            std::any_of(learnt.begin(), learnt.end(),
                        [&](const auto &entry) { return entry.second == text[i]; });
        if (characterKnown) {
            return false;
        }
        learnt[pixels] = text[i];
    }
    // Committed only after every cell of text and blanks fitted.
    characters_ = std::move(learnt);
    return true;
}

std::string OverlayReader::read(const Bitmap &capture, int line, std::size_t length) const {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const auto known = characters_.find(cell(capture, line, i));
        text += known != characters_.end() ? known->second : '?';
    }
    // When every character is a blank, find_last_not_of gives npos, npos + 1 wraps to 0, and the
    // whole string is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int lineStarting(const std::vector<std::string> &lines, const std::string &prefix) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string &line) {
        return line.rfind(prefix, 0) == 0;
    });
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

std::vector<int> steadyLines(const std::vector<std::string> &lines) {
    const int frameRate = lineStarting(lines, "  frame rate ");
    std::vector<int> steady;
    // Only lines before the frame rate line count; without that line frameRate is -1 and no line
    // is steady.
    for (int i = 0; i < frameRate; ++i)
        steady.push_back(i);
    return steady;
}

bool acceptSteadyLines(OverlayReader &reader, const Bitmap &capture,
                       const std::vector<std::string> &lines) {
    // The widest line stands for the panel's width in cells, which limits the blanks looked for
    // after each line.
    std::size_t widest = 0;
    for (const std::string &line : lines)
        widest = std::max(widest, line.size());
    // Trial copy: a line that fails partway leaves the caller's reader untouched.
    OverlayReader trial = reader;
    for (int i : steadyLines(lines))
        if (!trial.accept(capture, i, lines[i], widest))
            return false;
    reader = trial;
    return true;
}

} // namespace e2e
