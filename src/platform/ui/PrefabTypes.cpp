/*
 * Keeps one program-wide table of node types, by name and by C++ class, and turns JSON values into
 * checked C++ values for their keys. Add links each type to its base, so key lookup and kinship
 * tests just walk that chain. The table fills itself on first use, and each registration empties
 * the prefab cache. The readers throw PrefabValueError with the bare reason, and resource names
 * also pass through one shared, optional check.
 */
#include "platform/ui/PrefabTypes.h"

#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "platform/core/AssetDirectory.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/PlatformPrefabTypes.h"

namespace Platform {

namespace {

// byName is ordered, so Names() comes out sorted, and std::less<> lets a string_view be looked up
// without building a string. A class registered under two names stays in byName twice, while
// byClass gives the later one.
struct Registry {
    std::map<std::string, std::shared_ptr<const PrefabType>, std::less<>> byName;
    std::unordered_map<std::type_index, std::shared_ptr<const PrefabType>> byClass;
};

Registry& TheRegistry() {
    static Registry registry;
    static bool platformTypesAdded = false;
    if (!platformTypesAdded) {
        // Set before registering, because each registration comes back here through Add; set
        // afterwards, the calls would recurse without end.
        platformTypesAdded = true;
        RegisterPlatformPrefabTypes();
    }
    return registry;
}

PrefabKeys::ResourceCheck& TheResourceCheck() {
    static PrefabKeys::ResourceCheck check;
    return check;
}

// Keeps messages short: a dump of 61 bytes or more becomes its first 57 plus three dots, 60 in
// all.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

[[noreturn]] void Expected(const char* form, const nlohmann::json& value) {
    throw PrefabValueError(std::string("expected ") + form + ", not " + Shown(value));
}

int Depth(const PrefabType& type) {
    int depth = 0;
    for (const PrefabType* t = type.base.get(); t; t = t->base.get()) ++depth;
    return depth;
}

}  // namespace

// Searches the type's own keys before its base's, so a key declared again under the same name
// hides the inherited one. The pointer leads into a type's key vector and is valid only while that
// type lives.
const PrefabKey* PrefabType::FindKey(std::string_view key) const {
    for (const PrefabType* type = this; type; type = type->base.get())
        for (const PrefabKey& candidate : type->keys)
            if (candidate.name == key) return &candidate;
    return nullptr;
}

// Compares addresses, not names: a type counts as itself, but not as a later registration under
// its name.
bool PrefabType::IsA(const PrefabType& other) const {
    for (const PrefabType* type = this; type; type = type->base.get())
        if (type == &other) return true;
    return false;
}

void PrefabTypes::Add(std::string name, std::string_view base, std::type_index cls,
                      std::function<std::unique_ptr<Node>()> create,
                      std::function<bool(const Node&)> isInstance, std::vector<PrefabKey> keys) {
    Registry& registry = TheRegistry();
    std::shared_ptr<const PrefabType> baseType;
    if (!base.empty()) {
        // Looked up now, so a base must be registered before the types built on it. The link holds
        // that very object: replacing the base later does not change this type.
        baseType = Find(base);
        if (!baseType)
            throw std::invalid_argument("PrefabTypes::Register: " + name +
                                        " is based on the unknown type " + std::string(base));
    }
    auto type = std::make_shared<PrefabType>(PrefabType{
        name, std::move(baseType), cls, std::move(create), std::move(isInstance), std::move(keys)});
    registry.byName[name] = type;
    registry.byClass[cls] = type;
    Prefab::ClearCache();
}

std::shared_ptr<const PrefabType> PrefabTypes::Find(std::string_view name) {
    const Registry& registry = TheRegistry();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

std::string PrefabTypes::NameOf(const std::type_info& type) {
    const Registry& registry = TheRegistry();
    auto it = registry.byClass.find(std::type_index(type));
    return it == registry.byClass.end() ? type.name() : it->second->name;
}

std::shared_ptr<const PrefabType> PrefabTypes::TypeOf(const Node& node) {
    const Registry& registry = TheRegistry();
    auto exact = registry.byClass.find(std::type_index(typeid(node)));
    if (exact != registry.byClass.end()) return exact->second;
    // A class nobody registered (a cell class of the game): the deepest registered type
    // it is an instance of.
    std::shared_ptr<const PrefabType> best;
    // Only a strictly deeper type replaces the best so far, so equal depths go to the name that
    // sorts first. With no match the result is null.
    for (const auto& [name, type] : registry.byName)
        if (type->isInstance(node) && (!best || Depth(*type) > Depth(*best))) best = type;
    return best;
}

std::vector<std::string> PrefabTypes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, type] : TheRegistry().byName) names.push_back(name);
    return names;
}

void PrefabTypes::ResetForTests() {
    Registry& registry = TheRegistry();
    registry.byName.clear();
    registry.byClass.clear();
    // Called directly, because TheRegistry adds these types only once and its flag stays set.
    RegisterPlatformPrefabTypes();
    Prefab::ClearCache();
}

namespace PrefabKeys {

std::string DescribeMissing(std::string_view path, const std::type_info& wanted,
                            const Node* found) {
    const std::string wantedName = PrefabTypes::NameOf(wanted);
    if (!found) return "no " + wantedName + " at \"" + std::string(path) + "\"";
    auto foundType = PrefabTypes::TypeOf(*found);
    return "\"" + std::string(path) + "\" is a " + (foundType ? foundType->name : "node") +
           ", not a " + wantedName;
}

float ReadFloat(const nlohmann::json& value) {
    if (!value.is_number()) Expected("a number", value);
    return value.get<float>();
}

int ReadInt(const nlohmann::json& value) {
    if (value.is_number()) {
        double number = value.get<double>();
        // So 3.0 is taken as 3, while 3.5 and 2147483648 are refused. The range is tested before
        // the cast, which is undefined for a double that does not fit.
        if (std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    Expected("a whole number", value);
}

bool ReadBool(const nlohmann::json& value) {
    if (!value.is_boolean()) Expected("true or false", value);
    return value.get<bool>();
}

std::string ReadString(const nlohmann::json& value) {
    if (!value.is_string()) Expected("a string", value);
    return value.get<std::string>();
}

Vec2 ReadVector(const nlohmann::json& value) {
    Vec2 vector;
    if (!LayoutValues::ParseVector(value, vector)) Expected("a vector [x, y]", value);
    return vector;
}

Color ReadColor(const nlohmann::json& value) {
    Color color;
    if (!LayoutValues::ParseColor(value, color))
        Expected("a colour ([r, g, b, a] from 0 to 1 or \"#RRGGBBAA\")", value);
    return color;
}

// Enum uses the index to pick from its choices, so names must be in the same order. A value that
// is not a string ends in the same error as an unknown name.
std::size_t ReadName(const nlohmann::json& value, const std::vector<std::string>& names) {
    if (value.is_string())
        for (std::size_t i = 0; i < names.size(); ++i)
            if (value.get_ref<const std::string&>() == names[i]) return i;
    std::string choices;
    for (const std::string& name : names)
        choices += (choices.empty() ? "\"" : ", \"") + name + "\"";
    throw PrefabValueError("expected one of " + choices + ", not " + Shown(value));
}

std::string ReadResourceName(const nlohmann::json& value, ResourceKind kind) {
    std::string name = ReadString(value);
    if (name.empty() || !AssetDirectory::IsSafeName(name))
        throw PrefabValueError("\"" + name + "\" is not a resource name below the assets");
    const ResourceCheck& check = TheResourceCheck();
    if (check && !check(kind, name))
        throw PrefabValueError(std::string("no ") +
                               (kind == ResourceKind::Font ? "font" : "picture") + " \"" + name +
                               "\" in the assets");
    return name;
}

// An empty function switches the lookup off again.
void SetResourceCheck(ResourceCheck check) {
    TheResourceCheck() = std::move(check);
}

}  // namespace PrefabKeys

}  // namespace Platform
