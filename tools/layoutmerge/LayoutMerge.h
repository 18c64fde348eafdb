#pragma once
// The layout values file the game reads is merged from one file per screen under
// content/Layout/. Each file is one JSON object whose members are that screen's sections.
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace LayoutMerge {

// What is wrong with one input, its message beginning with the file's path.
class MergeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One object holding the sections of every input. Two inputs giving the same section would
// silently fight over it, so that is an error naming both; so is an input that cannot be read
// or is not one JSON object.
nlohmann::json Merge(const std::vector<std::filesystem::path>& inputs);

// Writes the merged values to output through a temporary file beside it, so that a failed
// write leaves the previous file whole.
void Write(const nlohmann::json& merged, const std::filesystem::path& output);

}  // namespace LayoutMerge
