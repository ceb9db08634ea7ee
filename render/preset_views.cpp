// The preset views' cameras, from where a layout places its rows.
#include "render/preset_views.h"

#include <algorithm>

namespace {

// The middle of a row's panel, and its edges' heights, as a layout places it.
ScenePoint panelCentre(const RowLayout &rows, int row) {
    return {rows.scale * 0.5f * (PANEL_LEFT + PANEL_RIGHT), rows.scale * rows.rows[row].offsetY,
            0.0f};
}

bool parallaxRow(const Row &row) {
    return row.technique != FIXED_FUNCTION &&
           PROGRAM_TECHNIQUES[row.technique].parallaxRow != NOT_PARALLAX;
}

} // namespace

PresetViews presetViews(const RowLayout &rows) {
    float top = -1e30f, bottom = 1e30f;
    for (int row = 0; row < rows.count; ++row) {
        if (parallaxRow(rows.rows[row])) {
            top = std::max(top, rows.rows[row].offsetY + OBJECT_HALF_HEIGHT);
            bottom = std::min(bottom, rows.rows[row].offsetY - OBJECT_HALF_HEIGHT);
        }
    }
    const float height = rows.scale * (top - bottom);
    const ScenePoint parallaxPanels = {panelCentre(rows, 0).x, rows.scale * 0.5f * (top + bottom),
                                       0.0f};
    const float panelHeight = rows.scale * 2.0f * OBJECT_HALF_HEIGHT;
    return {
        Camera(),
        cameraLookingAt(parallaxPanels, SLANT_YAW, 0.0f, SLANT_DISTANCE_PER_HEIGHT * height),
        cameraLookingAt(parallaxPanels, GRAZING_YAW, 0.0f, GRAZING_DISTANCE_PER_HEIGHT * height),
        cameraLookingAt(panelCentre(rows, rows.count - 1), 0.0f, 0.0f,
                        CLOSE_DISTANCE_PER_HEIGHT * panelHeight),
    };
}
