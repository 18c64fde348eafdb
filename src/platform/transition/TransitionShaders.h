#pragma once
// The effect's catalogue of cover patterns ("shaders"), by number, and the parameters each
// one reads. Presets name a shader by number and carry a value for every parameter; only
// those a shader reads are copied into its material.
#include <span>
#include <string_view>

namespace Platform::TransitionShaders {

enum Number : int {
    Fade = 0,    // the whole screen at once: uses nothing
    Blinds = 1,  // horizontal slats that close from their top edge: numberOfBlinds
    Cells = 2,   // a grid of cells that grow from their centres: horizontalCells, verticalCells
};

// Every parameter a preset may carry for a stage, floats first, then integers.
std::span<const std::string_view> FloatParameters();
std::span<const std::string_view> IntParameters();
bool IsFloatParameter(std::string_view name);
bool IsIntParameter(std::string_view name);

// The parameters the shader reads; none for a number outside the catalogue, which is drawn
// as a plain fade.
std::span<const std::string_view> ParametersOf(int shader);
bool IsKnown(int shader);

}  // namespace Platform::TransitionShaders
