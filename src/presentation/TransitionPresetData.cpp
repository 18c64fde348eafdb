/*
 * Turns JSON into transition presets and looks up their stage parameters by name. LoadList reads
 * the file, ListFromJson walks the array, and FromJson hands each key and value to ReadField,
 * which checks and stores it. The reader and the by-name accessors share two tables of member
 * pointers, so both know the same names. A failed check throws out of the whole load, so a caller
 * never receives a partly read list.
 */
#include "presentation/TransitionPresetData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"

namespace Corvane::Data {

namespace {

using Json = nlohmann::json;
using Preset = TransitionPresetData;

// Every stage parameter by its full name ("amount_1"), so the JSON reader and the by-name
// accessors share one table that the compiler fills from the field list.
struct ParameterTables {
    std::unordered_map<std::string, float Preset::*> floats;
    std::unordered_map<std::string, int Preset::*> ints;
};

// The tables are built on the first call, which C++ guarantees happens once even with several
// threads, and stay constant afterwards.
const ParameterTables& Tables() {
    static const ParameterTables tables = [] {
        ParameterTables t;
// For name amount and stage 1 this adds the key "amount_1" with &Preset::amount_1. A member
// pointer belongs to no particular object, so one table serves all presets.
#define LF_FLOAT_ENTRY(name, stage) t.floats.emplace(#name "_" #stage, &Preset::name##_##stage);
#define LF_INT_ENTRY(name, stage) t.ints.emplace(#name "_" #stage, &Preset::name##_##stage);
        // The macros paste the stage number into a member name, so it has to be a literal and a
        // loop cannot replace these lines. Raising StageCount alone adds no entries here.
        LF_TRANSITION_FLOAT_PARAMETERS(LF_FLOAT_ENTRY, 0)
        LF_TRANSITION_FLOAT_PARAMETERS(LF_FLOAT_ENTRY, 1)
        LF_TRANSITION_FLOAT_PARAMETERS(LF_FLOAT_ENTRY, 2)
        LF_TRANSITION_INT_PARAMETERS(LF_INT_ENTRY, 0)
        LF_TRANSITION_INT_PARAMETERS(LF_INT_ENTRY, 1)
        LF_TRANSITION_INT_PARAMETERS(LF_INT_ENTRY, 2)
#undef LF_FLOAT_ENTRY
#undef LF_INT_ENTRY
        return t;
    }();
    return tables;
}

// Must spell names exactly as the table macros do: "amount" and 1 give "amount_1". A stage outside
// the range, such as 7, gives "amount_7", which neither table holds, so the accessors need no
// range check.
std::string StageName(std::string_view name, int stage) {
    return std::string(name) + "_" + std::to_string(stage);
}

[[noreturn]] void Malformed(const std::string& key, const char* expected) {
    throw Platform::DataError("Transition preset field \"" + key + "\" must be " + expected);
}

// A JSON integer also counts as a number, so 1 is read as 1.0f.
float ReadFloat(const Json& value, const std::string& key) {
    if (!value.is_number()) Malformed(key, "a number");
    return value.get<float>();
}

int ReadInt(const Json& value, const std::string& key) {
    // A number written with a fraction is refused even when it is whole, so 2.0 does not pass for
    // 2.
    if (!value.is_number_integer()) Malformed(key, "an integer");
    // Read wide first, so that 3000000000 is refused below instead of being cut down to some other
    // int.
    const auto wide = value.get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) Malformed(key, "a 32-bit integer");
    return static_cast<int>(wide);
}

// The four components share the field's key, so a bad one is reported under the colour's name.
Platform::Color ReadColor(const Json& value, const std::string& key) {
    if (!value.is_array() || value.size() != 4) Malformed(key, "an array of four numbers (RGBA)");
    return {ReadFloat(value[0], key), ReadFloat(value[1], key), ReadFloat(value[2], key),
            ReadFloat(value[3], key)};
}

template <typename T, std::size_t N, typename Read>
std::array<T, N> ReadArray(const Json& value, const std::string& key, Read read,
                           const char* expected) {
    // The length must match exactly; a shorter array is refused, not padded with defaults.
    if (!value.is_array() || value.size() != N) Malformed(key, expected);
    std::array<T, N> result{};
    for (std::size_t i = 0; i < N; ++i) result[i] = read(value[i]);
    return result;
}

void ReadField(Preset& preset, const std::string& key, const Json& value) {
    if (key == "transitionTime") {
        preset.transitionTime = ReadFloat(value, key);
    } else if (key == "fadeType") {
        preset.fadeType = ReadInt(value, key);
        // The value is already stored when this throws, but the preset is a local of FromJson and
        // is dropped with the exception.
        if (preset.fadeType < 0 || preset.fadeType > 2) Malformed(key, "0, 1 or 2");
    } else if (key == "fadeColor") {
        preset.fadeColor = ReadColor(value, key);
    } else if (key == "useShader") {
        preset.useShader = ReadArray<bool, 2>(
            value, key,
            [&](const Json& v) {
                // Only true and false pass; the numbers 0 and 1 are refused.
                if (!v.is_boolean()) Malformed(key, "an array of two booleans");
                return v.get<bool>();
            },
            "an array of two booleans");
    } else if (key == "selectedShaders") {
        preset.selectedShaders = ReadArray<int, 3>(
            value, key, [&](const Json& v) { return ReadInt(v, key); },
            "an array of three integers");
    } else if (auto f = Tables().floats.find(key); f != Tables().floats.end()) {
        // The table gives the member and the preset gives the object: "amount_1" writes
        // preset.amount_1.
        preset.*(f->second) = ReadFloat(value, key);
    } else if (auto i = Tables().ints.find(key); i != Tables().ints.end()) {
        preset.*(i->second) = ReadInt(value, key);
    } else {
        // Failing here makes a misspelt key visible; ignoring it would leave the intended
        // parameter at its default.
        throw Platform::DataError("Transition preset has an unknown field \"" + key + "\"");
    }
}

}  // namespace

std::optional<float> Preset::FloatParameter(std::string_view name, int stage) const {
    const auto& floats = Tables().floats;
    auto found = floats.find(StageName(name, stage));
    if (found == floats.end()) return std::nullopt;
    return this->*(found->second);
}

// The two tables are separate and nothing is converted: asking here for a float parameter such as
// "amount" gives nullopt. A known parameter that the JSON left out gives its default, 0.
std::optional<int> Preset::IntParameter(std::string_view name, int stage) const {
    const auto& ints = Tables().ints;
    auto found = ints.find(StageName(name, stage));
    if (found == ints.end()) return std::nullopt;
    return this->*(found->second);
}

Preset Preset::FromJson(const Json& object) {
    if (!object.is_object()) throw Platform::DataError("A transition preset must be a JSON object");
    // Starts from the member defaults, so an empty object is a valid preset.
    Preset preset;
    for (const auto& [key, value] : object.items()) ReadField(preset, key, value);
    return preset;
}

std::vector<Preset> Preset::ListFromJson(const Json& array) {
    if (!array.is_array()) throw Platform::DataError("The transition presets must be a JSON array");
    std::vector<Preset> presets;
    presets.reserve(array.size());
    // Order matters, because a preset's position in the list is its number.
    for (const auto& object : array) presets.push_back(FromJson(object));
    return presets;
}

std::vector<Preset> Preset::LoadList(const std::filesystem::path& file) {
    auto bytes = Platform::ReadWholeFile(file);
    if (!bytes) throw Platform::DataError("Cannot read the transition presets " + file.string());
    // The last two arguments mean no callback and no exceptions: bad syntax yields a discarded
    // value, which the check below turns into a DataError that names the file.
    Json parsed = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (parsed.is_discarded()) {
        throw Platform::DataError("The transition presets " + file.string() + " are not JSON");
    }
    return ListFromJson(parsed);
}

}  // namespace Corvane::Data
