// Compare: a row per parallax method, each with bumps and labelled by its
// method, under the same layers, shadows and bias, on a real frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/display.h"
#include "app/input_callbacks.h"
#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/rows.h"
#include "tests/gl/viewer_fixture.h"

namespace {

class Compare : public testing::Test {
  protected:
    void SetUp() override {
        ensureViewerStarted();
        resetViewerInputs();
        holdLights(1.0f, 2.0f);
        keyboard('+', 0, 0); // a stronger relief, where the methods differ more
        keyboard('c', 0, 0);
    }

    static Area panelOf(int row) { return panelArea(METHOD_ROWS.rows[row], METHOD_ROWS.scale); }
    static Area labelOf(int row) { return labelArea(METHOD_ROWS.rows[row], METHOD_ROWS.scale); }

    // The compare frame with every row drawn as rows[row].method's row is,
    // through the frame's own loading and drawing.
    static Bitmap frameWithEveryRowAs(int method) {
        RowLayout same = METHOD_ROWS;
        for (int row = 0; row < same.count; ++row)
            same.rows[row].method = method;
        loadRowPrograms(same);
        drawScene(same, viewer.settings, viewer.textureSets, viewer.gl, viewer.lights,
                  viewer.rowTimers, viewer.statistics);
        return readFrame();
    }
};

// Each row shows its own method: drawn with another method instead, its
// panel changes; and each has a label of its own under it, which starts at
// the panel's left edge.
TEST_F(Compare, ShowsOneDistinctLabelledRowPerMethod) {
    const Bitmap compare = drawFrame();
    std::set<int> labelInk;
    for (int row = 0; row < METHOD_ROWS.count; ++row) {
        SCOPED_TRACE(rowLabel(METHOD_ROWS.rows[row], 0));
        EXPECT_GT(ink(compare, panelOf(row), LIT).count, 5000)
            << saveForInspection(compare, "compare");
        const Ink label = ink(compare, labelOf(row));
        EXPECT_GT(label.count, 100) << saveForInspection(compare, "compare");
        EXPECT_NEAR(label.first, ink(compare, panelOf(row), LIT).first, 3);
        labelInk.insert(label.count);
    }
    EXPECT_EQ(labelInk.size(), static_cast<std::size_t>(METHOD_ROWS.count))
        << "two rows' labels look alike";
    for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method) {
        SCOPED_TRACE(PARALLAX_METHODS[method].name);
        const Bitmap same = frameWithEveryRowAs(method);
        for (int row = 0; row < METHOD_ROWS.count; ++row)
            EXPECT_EQ(sameArea(compare, same, panelOf(row)), row == method)
                << "row " << row + 1 << ": " << saveForInspection(same, "compare_same");
    }
    // Back to the four rows with c.
    keyboard('c', 0, 0);
    const Bitmap four = drawFrame();
    resetViewerInputs();
    holdLights(1.0f, 2.0f);
    keyboard('+', 0, 0);
    EXPECT_EQ(four.pixels, drawFrame().pixels);
}

// The layers, self-shadowing and the bias reach every row of compare: the
// layers every marching method's, the others every row.
TEST_F(Compare, LayersShadowsAndBiasApplyToEveryRow) {
    const Bitmap before = drawFrame();
    const struct {
        char key;
        bool offsetChanges;
    } cases[] = {{'o', true}, {']', false}, {'+', true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        keyboard(c.key, 0, 0);
        const Bitmap after = drawFrame();
        for (int row = 0; row < METHOD_ROWS.count; ++row) {
            const bool changes = marches(PARALLAX_METHODS[row]) || c.offsetChanges;
            EXPECT_EQ(!sameArea(before, after, panelOf(row)), changes)
                << "row " << row + 1 << ": " << saveForInspection(after, "compare_keys");
        }
    }
}

} // namespace
