/*
 * Combines the top-level members of several JSON files into one object and writes that object to
 * disk. Merge reads the inputs in the order given through ReadObject, moves each member into the
 * result and keeps a map from the member's name to the input that gave it. Write takes only the
 * finished object, so an error in an input is thrown before the output is touched.
 */
#include "LayoutMerge.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace LayoutMerge {

namespace {

nlohmann::json ReadObject(const std::filesystem::path& input) {
    std::ifstream in(input, std::ios::binary);
    if (!in) throw MergeError(input.string() + ": cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw MergeError(input.string() + ": cannot be read");
    nlohmann::json values;
    try {
        values = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw MergeError(input.string() + ": the layout values are not valid JSON (" +
                         error.what() + ")");
    }
    if (!values.is_object())
        throw MergeError(input.string() + ": the layout values must be one JSON object");
    return values;
}

}  // namespace

nlohmann::json Merge(const std::vector<std::filesystem::path>& inputs) {
    nlohmann::json merged = nlohmann::json::object();
    std::map<std::string, std::filesystem::path> owners;
    for (const auto& input : inputs) {
        nlohmann::json values = ReadObject(input);
        for (auto& [section, value] : values.items()) {
            // emplace keeps an existing entry, so on a repeat owner still points at the input that
            // gave the section first, and the message can name both files.
            const auto [owner, isNew] = owners.emplace(section, input);
            if (!isNew)
                throw MergeError(input.string() + ": the layout section \"" + section +
                                 "\" is already given by " + owner->second.string());
            merged[section] = std::move(value);
        }
    }
    return merged;
}

void Write(const nlohmann::json& merged, const std::filesystem::path& output) {
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << merged.dump(2) << '\n';
        // Closing flushes what is still buffered, so the test below also catches a write that
        // fails only then, before the old file is replaced.
        out.close();
        if (!out) throw MergeError(temporary.string() + ": cannot be written");
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw MergeError(output.string() + ": cannot be replaced");
    }
}

}  // namespace LayoutMerge
