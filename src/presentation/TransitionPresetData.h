#pragma once
// One numbered look of the full-screen transition: its length, colour fade and up to three
// shader stages with their parameter values. The list of presets is data in the assets
// (Layout/TransitionPresets.json), so a designer can add or tune a fade without a rebuild.
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace Corvane::Data {

// The per-stage parameters every shader of the effect may read; a preset carries each of
// them once per stage, named with the stage's ending (`amount_0`, `amount_1`, ...).
// clang-format off
#define LF_TRANSITION_FLOAT_PARAMETERS(X, stage) \
    X(amount, stage)                             \
    X(amplitude, stage)                          \
    X(amplitude1, stage)                         \
    X(amplitude2, stage)                         \
    X(dissolveRadius, stage)                     \
    X(distance, stage)                           \
    X(horizontalAmplitude, stage)                \
    X(horizontalMovement, stage)                 \
    X(horizontalWavelength, stage)               \
    X(movement, stage)                           \
    X(skewAmount, stage)                         \
    X(spread, stage)                             \
    X(turns, stage)                              \
    X(verticalAmplitude, stage)                  \
    X(verticalMovement, stage)                   \
    X(verticalWavelength, stage)                 \
    X(wavelength, stage)                         \
    X(wavelength1, stage)                        \
    X(wavelength2, stage)
#define LF_TRANSITION_INT_PARAMETERS(X, stage) \
    X(bounces, stage)                          \
    X(gridSize, stage)                         \
    X(horizontalCells, stage)                  \
    X(numberOfBlinds, stage)                   \
    X(numberOfSections, stage)                 \
    X(numberOfStripes, stage)                  \
    X(rectangles, stage)                       \
    X(squares, stage)                          \
    X(verticalCells, stage)
// clang-format on

struct TransitionPresetData {
    static constexpr int StageCount = 3;

    float transitionTime = 1.0f;
    // 0 no colour fade, 1 to the colour over the whole transition, 2 over its second half.
    int fadeType = 1;
    Platform::Color fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::array<bool, 2> useShader{};
    std::array<int, 3> selectedShaders{};

#define LF_DECLARE_FLOAT(name, stage) float name##_##stage = 0.0f;
#define LF_DECLARE_INT(name, stage) int name##_##stage = 0;
    LF_TRANSITION_FLOAT_PARAMETERS(LF_DECLARE_FLOAT, 0)
    LF_TRANSITION_INT_PARAMETERS(LF_DECLARE_INT, 0)
    LF_TRANSITION_FLOAT_PARAMETERS(LF_DECLARE_FLOAT, 1)
    LF_TRANSITION_INT_PARAMETERS(LF_DECLARE_INT, 1)
    LF_TRANSITION_FLOAT_PARAMETERS(LF_DECLARE_FLOAT, 2)
    LF_TRANSITION_INT_PARAMETERS(LF_DECLARE_INT, 2)
#undef LF_DECLARE_FLOAT
#undef LF_DECLARE_INT

    // A stage's parameter by its name without ending; nullopt for a name that is not one of
    // the parameters or a stage outside 0..2.
    std::optional<float> FloatParameter(std::string_view name, int stage) const;
    std::optional<int> IntParameter(std::string_view name, int stage) const;

    // Reads one preset from its JSON object: every key is a field name above; a missing key
    // keeps the field's default, an unknown key, a value of the wrong kind or a colour mode
    // other than 0, 1 and 2 is a DataError.
    static TransitionPresetData FromJson(const nlohmann::json& object);
    // Reads the preset list: a JSON array of preset objects, the index being the number.
    static std::vector<TransitionPresetData> ListFromJson(const nlohmann::json& array);
    // Reads the preset list from a file; a missing or malformed file is a DataError.
    static std::vector<TransitionPresetData> LoadList(const std::filesystem::path& file);
};

}  // namespace Corvane::Data
