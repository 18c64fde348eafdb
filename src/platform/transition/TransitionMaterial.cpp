/*
 * Keeps a shader number with its named float and integer parameters, strict about names when
 * writing and lenient when reading.
 */
#include "platform/transition/TransitionMaterial.h"

#include "platform/core/Errors.h"
#include "platform/transition/TransitionShaders.h"

namespace Platform {

TransitionMaterial TransitionMaterial::ForShader(int shader) {
    TransitionMaterial material;
    material.shader = shader;
    return material;
}

void TransitionMaterial::SetFloat(std::string_view name, float value) {
    // The check comes before the insert, so a refused name leaves the stored values unchanged.
    // Setting a name twice keeps the later value.
    if (!TransitionShaders::IsFloatParameter(name)) {
        throw LookupError("No float transition parameter named " + std::string(name));
    }
    floats.insert_or_assign(std::string(name), value);
}

void TransitionMaterial::SetInt(std::string_view name, int value) {
    if (!TransitionShaders::IsIntParameter(name)) {
        throw LookupError("No integer transition parameter named " + std::string(name));
    }
    ints.insert_or_assign(std::string(name), value);
}

float TransitionMaterial::Float(std::string_view name, float fallback) const {
    const auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

// A name that was not set gives the caller's fallback instead of an error, so defaults such as 8
// blinds live with the drawing code.
int TransitionMaterial::Int(std::string_view name, int fallback) const {
    const auto it = ints.find(name);
    return it == ints.end() ? fallback : it->second;
}

}  // namespace Platform
