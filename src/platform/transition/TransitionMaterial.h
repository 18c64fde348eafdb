#pragma once
// One stage's material: the shader it draws with and the values of the parameters that
// shader reads, by name (without the stage's ending: "numberOfBlinds", not
// "numberOfBlinds_1").
#include <map>
#include <string>
#include <string_view>

namespace Platform {

struct TransitionMaterial {
    int shader = 0;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, int, std::less<>> ints;

    // A material of the shader with nothing set yet.
    static TransitionMaterial ForShader(int shader);

    // Raise LookupError for a name that no preset carries, or of the other kind.
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    float Float(std::string_view name, float fallback = 0) const;
    int Int(std::string_view name, int fallback = 0) const;

    friend bool operator==(const TransitionMaterial&, const TransitionMaterial&) = default;
};

}  // namespace Platform
