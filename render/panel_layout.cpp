// Laying a text panel's lines out in columns at a scale that fits.
#include "render/panel_layout.h"

#include <algorithm>

namespace {

constexpr int MOST_COLUMNS = 4;

bool isHeading(const std::string &line) {
    return !line.empty() && line[0] != ' ';
}

// The lines split into `count` columns of nearly equal length, in order,
// none ending with a heading.
std::vector<PanelColumn> splitIntoColumns(const std::vector<std::string> &lines, int count) {
    const int total = static_cast<int>(lines.size());
    const int perColumn = (total + count - 1) / count;
    std::vector<PanelColumn> columns;
    int first = 0;
    while (first < total) {
        int end = std::min(total, first + perColumn);
        if (end < total && end - first > 1 && isHeading(lines[end - 1])) {
            --end;
        }
        columns.push_back({first, end - first, 0.0f});
        first = end;
    }
    return columns;
}

// The widest line of a column, in characters.
int columnCharacters(const std::vector<std::string> &lines, const PanelColumn &column) {
    std::size_t widest = 0;
    for (int line = column.firstLine; line < column.firstLine + column.lineCount; ++line) {
        widest = std::max(widest, lines[line].size());
    }
    return static_cast<int>(widest);
}

// The panel of these columns with its top-left corner at (left, top), at scale.
PanelLayout placeColumns(const std::vector<std::string> &lines, std::vector<PanelColumn> columns,
                         float left, float top, float scale) {
    PanelLayout layout;
    layout.scale = scale;
    layout.left = left;
    layout.top = top;
    float x = left + scale * HELP_PADDING;
    int tallest = 0;
    for (PanelColumn &column : columns) {
        column.left = x;
        x += scale * (columnCharacters(lines, column) * HELP_CHARACTER_WIDTH + HELP_COLUMN_GAP);
        tallest = std::max(tallest, column.lineCount);
    }
    const float gaps = columns.empty() ? 0.0f : scale * HELP_COLUMN_GAP;
    layout.width = x - gaps + scale * HELP_PADDING - left;
    layout.height = scale * (2 * HELP_PADDING + tallest * HELP_LINE_HEIGHT);
    layout.columns = std::move(columns);
    return layout;
}

} // namespace

PanelLayout oneColumnPanel(const std::vector<std::string> &lines, int left, int top) {
    return placeColumns(lines, splitIntoColumns(lines, 1), static_cast<float>(left),
                        static_cast<float>(top), 1.0f);
}

PanelLayout fittedPanel(const std::vector<std::string> &lines, int windowWidth, int windowHeight) {
    const float roomWidth = static_cast<float>(windowWidth - 2 * HELP_MARGIN);
    const float roomHeight = static_cast<float>(windowHeight - 2 * HELP_MARGIN);
    PanelLayout best;
    best.scale = -1.0f;
    for (int count = 1; count <= MOST_COLUMNS; ++count) {
        const PanelLayout own =
            placeColumns(lines, splitIntoColumns(lines, count), HELP_MARGIN, HELP_MARGIN, 1.0f);
        const float fit = std::min(roomWidth / own.width, roomHeight / own.height);
        if (fit >= 1.0f) {
            return own;
        }
        if (fit > best.scale) {
            best = placeColumns(lines, own.columns, HELP_MARGIN, HELP_MARGIN, std::max(fit, 0.0f));
        }
    }
    return best;
}

LinePlace linePlace(const PanelLayout &layout, int line) {
    for (const PanelColumn &column : layout.columns) {
        if (line >= column.firstLine && line < column.firstLine + column.lineCount) {
            const int row = line - column.firstLine;
            return {column.left,
                    layout.top + layout.scale * (HELP_PADDING + row * HELP_LINE_HEIGHT)};
        }
    }
    return {layout.left, layout.top};
}
