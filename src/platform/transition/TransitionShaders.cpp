/*
 * Sorts parameter names into floats and integers and tells which of them a shader number reads.
 * The spans handed out view tables with static storage, so callers own nothing and may keep them.
 * Names match by exact, case-sensitive text.
 */
#include "platform/transition/TransitionShaders.h"

#include <algorithm>
#include <array>

namespace Platform::TransitionShaders {

namespace {

// The size must match the list: too large a number would leave empty names at the end, and an
// empty name would then pass as a float parameter.
constexpr std::array<std::string_view, 19> floatNames = {
    "amount",
    "amplitude",
    "amplitude1",
    "amplitude2",
    "dissolveRadius",
    "distance",
    "horizontalAmplitude",
    "horizontalMovement",
    "horizontalWavelength",
    "movement",
    "skewAmount",
    "spread",
    "turns",
    "verticalAmplitude",
    "verticalMovement",
    "verticalWavelength",
    "wavelength",
    "wavelength1",
    "wavelength2",
};

constexpr std::array<std::string_view, 9> intNames = {
    "bounces",         "gridSize",   "horizontalCells", "numberOfBlinds", "numberOfSections",
    "numberOfStripes", "rectangles", "squares",         "verticalCells",
};

constexpr std::array<std::string_view, 1> blindsUses = {"numberOfBlinds"};
constexpr std::array<std::string_view, 2> cellsUses = {"horizontalCells", "verticalCells"};

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::span<const std::string_view> FloatParameters() {
    return floatNames;
}
std::span<const std::string_view> IntParameters() {
    return intNames;
}
bool IsFloatParameter(std::string_view name) {
    return Contains(floatNames, name);
}
bool IsIntParameter(std::string_view name) {
    return Contains(intNames, name);
}

std::span<const std::string_view> ParametersOf(int shader) {
    switch (shader) {
        case Blinds:
            return blindsUses;
        case Cells:
            return cellsUses;
        // Fade lands here too, so an empty result does not tell it from an unknown number; IsKnown
        // does.
        default:
            return {};
    }
}

bool IsKnown(int shader) {
    // Relies on the numbers running without gaps from Fade to Cells.
    return shader >= Fade && shader <= Cells;
}

}  // namespace Platform::TransitionShaders
