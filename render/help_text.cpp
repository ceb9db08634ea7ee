// Composing the help overlay's lines from the controls table and the state (no GL).
#include "render/help_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "input/controls.h"
#include "render/rows.h"

namespace {

// "  label" padded to width, then the value.
std::string entry(const char *label, std::size_t width, const std::string &value) {
    std::string line = std::string("  ") + label;
    line.resize(2 + width + 2, ' ');
    return line + value;
}

const char *onOff(bool flag) {
    return flag ? "on" : "off";
}

std::string formatted(const char *format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string rowTime(const FrameStatistics &statistics, const RowTimers &rowTimers, int row) {
    if (rowTimers.setUp && !rowTimers.supported) {
        return "n/a";
    }
    if (statistics.rowMilliseconds[row] == NOT_MEASURED) {
        return "-";
    }
    return formatted("%.3f ms", statistics.rowMilliseconds[row]);
}

// "NAME at HH:MM:SS", local time; "-" before the first.
std::string lastReload(const std::string &file, std::chrono::system_clock::time_point when) {
    if (file.empty()) {
        return "-";
    }
    const std::time_t time = std::chrono::system_clock::to_time_t(when);
    // Only the GL's thread asks for local time through the shared buffer.
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", std::localtime(&time));
    return file + " at " + clock;
}

} // namespace

std::vector<std::string> helpOverlayLines(const Settings &settings,
                                          const TextureSetList &textureSets,
                                          const FrameStatistics &statistics,
                                          const RowTimers &rowTimers,
                                          const std::string &lastReloaded,
                                          std::chrono::system_clock::time_point lastReloadTime) {
    std::vector<std::string> lines{"Controls"};
    std::size_t inputWidth = 0;
    for (const Control &control : CONTROLS) {
        inputWidth = std::max(inputWidth, controlInput(control).size());
    }
    for (const Control &control : CONTROLS) {
        lines.push_back(entry(controlInput(control).c_str(), inputWidth, control.effect));
    }
    lines.push_back(std::string("  ") + CONTROLS_NOTE);

    const MethodVariant variant = methodVariant(settings);
    // Adding 0 turns the scale at bias 0 into +0, which prints without a sign.
    const float scale = -2.0f * settings.parallaxBias + 0.0f;
    const std::pair<const char *, std::string> stateEntries[] = {
        {"texture set", textureSetAt(textureSets, settings.textureSet).name},
        {"detail", onOff(settings.showDetail)},
        {"light animation", onOff(settings.animateLights)},
        {"wireframe", onOff(settings.wireframe)},
        {"parallax",
         formatted("bias %.3f", settings.parallaxBias) + formatted(", scale %.3f", scale)},
        {"parallax method", marches(PARALLAX_METHODS[variant.method])
                                ? std::string(PARALLAX_METHODS[variant.method].name) + ", " +
                                      std::to_string(marchCount(variant)) + " " +
                                      PARALLAX_METHODS[variant.method].countWord
                                : PARALLAX_METHODS[variant.method].name},
        {"self-shadowing", onOff(variant.shadows)},
        {"last reload", lastReload(lastReloaded, lastReloadTime)},
        {"frame rate", statistics.framesPerSecond == NOT_MEASURED
                           ? "-"
                           : formatted("%.1f per second", statistics.framesPerSecond)},
    };
    const RowLayout &rows = rowLayout(settings.compare);
    std::size_t labelWidth = 0;
    for (const auto &stateEntry : stateEntries) {
        labelWidth = std::max(labelWidth, std::strlen(stateEntry.first));
    }
    for (int row = 0; row < rows.count; ++row) {
        labelWidth = std::max(labelWidth, rowLabel(rows.rows[row], variant.method).size());
    }
    lines.push_back("State");
    for (const auto &stateEntry : stateEntries) {
        lines.push_back(entry(stateEntry.first, labelWidth, stateEntry.second));
    }

    lines.push_back("Drawing time per row");
    for (int row = 0; row < rows.count; ++row) {
        lines.push_back(entry(rowLabel(rows.rows[row], variant.method).c_str(), labelWidth,
                              rowTime(statistics, rowTimers, row)));
    }
    return lines;
}
