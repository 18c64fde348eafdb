#pragma once
// The node types a prefab may name, by "type": the platform's widgets are known from the
// start; a higher layer registers its own (the game's Button) at start-up, before it loads a
// prefab that uses them, and the prefab check tool registers the same ones.
//
//     PrefabTypes::Register<Corvane::UIExtension::Button>("Button", "PushButton", {
//         PrefabKeys::Float<Button>("transitionDuration",
//                                   [](Button& b, float v) { b.transitionDuration = v; }),
//         PrefabKeys::Child<Button, Text>("label", [](Button& b, Text& t) { b.text = &t; }),
//     });
//
// A type takes the keys of its base type (and of the base's base) and its own. A file's key
// that no type in the chain takes is refused, so a typo fails the build's prefab check.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Errors.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Node.h"
#include "platform/ui/Prefab.h"

namespace Platform {

// What a key reader raises for a value of the wrong form: just the reason; the loader adds
// the file, the node path and the key.
class PrefabValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Applies one parsed key to a node being built (runs after the node's children exist, so a
// key may name a child).
using PrefabSetter = std::function<void(Node&)>;

// One key of a type: its name and the reader that turns the file's value (references
// resolved) into a setter, raising PrefabValueError when the value has the wrong form.
struct PrefabKey {
    std::string name;
    std::function<PrefabSetter(const nlohmann::json& value)> read;
};

struct PrefabType {
    std::string name;
    std::shared_ptr<const PrefabType> base;
    std::type_index cls;
    std::function<std::unique_ptr<Node>()> create;
    std::function<bool(const Node&)> isInstance;
    std::vector<PrefabKey> keys;  // applied in this order, after the base's

    // This type's key or one of its bases'; null when none takes it.
    const PrefabKey* FindKey(std::string_view key) const;
    bool IsA(const PrefabType& other) const;
};

// Whether a node is a T. For Node itself every node is: an optimised build warns about the
// cast to the same type comparing a reference's address with null.
template <class T>
bool IsInstanceOf(const Node& node) {
    if constexpr (std::is_same_v<T, Node>)
        return true;
    else
        return dynamic_cast<const T*>(&node) != nullptr;
}

class PrefabTypes {
public:
    // Registers T under `name`, taking the keys of the registered type `base` as well as
    // `keys`. Registering a name again replaces it (a test's own type). Raises
    // std::invalid_argument for an unknown base.
    template <class T>
    static void Register(std::string name, std::string_view base, std::vector<PrefabKey> keys = {},
                         std::function<std::unique_ptr<Node>()> create = nullptr) {
        if (!create) create = [] { return std::make_unique<T>(); };
        Add(
            std::move(name), base, std::type_index(typeid(T)), std::move(create),
            [](const Node& node) { return IsInstanceOf<T>(node); }, std::move(keys));
    }
    // A type files cannot name, only others be based on (Graphic: the colour of images and
    // texts).
    template <class T>
    static void RegisterBase(std::string name, std::string_view base, std::vector<PrefabKey> keys) {
        Add(
            std::move(name), base, std::type_index(typeid(T)), nullptr,
            [](const Node& node) { return IsInstanceOf<T>(node); }, std::move(keys));
    }

    // A parsed prefab holds on to its types, so a type registered again under the same name
    // leaves the prefabs parsed before it whole (and the prefab cache is emptied).
    static std::shared_ptr<const PrefabType> Find(std::string_view name);
    // The registered name of a class ("Text" for Platform::Text), or its C++ name when it is
    // not registered: for messages.
    static std::string NameOf(const std::type_info& type);
    // The registered type closest to a node's class (for messages and BuildInto's check).
    static std::shared_ptr<const PrefabType> TypeOf(const Node& node);
    static std::vector<std::string> Names();

    // Test-only: forgets every registration but the platform's own types.
    static void ResetForTests();

private:
    static void Add(std::string name, std::string_view base, std::type_index cls,
                    std::function<std::unique_ptr<Node>()> create,
                    std::function<bool(const Node&)> isInstance, std::vector<PrefabKey> keys);
};

// Readers for the usual value forms. A setter takes the node as its registered class.
namespace PrefabKeys {

float ReadFloat(const nlohmann::json& value);
int ReadInt(const nlohmann::json& value);
bool ReadBool(const nlohmann::json& value);
std::string ReadString(const nlohmann::json& value);
Vec2 ReadVector(const nlohmann::json& value);  // [x, y]
Color ReadColor(const nlohmann::json& value);  // [r, g, b(, a)] 0..1 or "#RRGGBB(AA)"

template <class T, class V, class Read>
PrefabKey Typed(std::string name, Read read, std::function<void(T&, V)> set) {
    return {std::move(name), [read, set](const nlohmann::json& value) -> PrefabSetter {
                V parsed = read(value);
                return [set, parsed](Node& node) { set(static_cast<T&>(node), parsed); };
            }};
}
template <class T>
PrefabKey Float(std::string name, std::function<void(T&, float)> set) {
    return Typed<T, float>(std::move(name), ReadFloat, std::move(set));
}
template <class T>
PrefabKey Int(std::string name, std::function<void(T&, int)> set) {
    return Typed<T, int>(std::move(name), ReadInt, std::move(set));
}
template <class T>
PrefabKey Bool(std::string name, std::function<void(T&, bool)> set) {
    return Typed<T, bool>(std::move(name), ReadBool, std::move(set));
}
template <class T>
PrefabKey String(std::string name, std::function<void(T&, std::string)> set) {
    return Typed<T, std::string>(std::move(name), ReadString, std::move(set));
}
template <class T>
PrefabKey Vector(std::string name, std::function<void(T&, Vec2)> set) {
    return Typed<T, Vec2>(std::move(name), ReadVector, std::move(set));
}
template <class T>
PrefabKey ColorValue(std::string name, std::function<void(T&, Color)> set) {
    return Typed<T, Color>(std::move(name), ReadColor, std::move(set));
}
// "no Text at \"Bubble/Text\"" or "\"Bubble/Text\" is a Image, not a Text".
std::string DescribeMissing(std::string_view path, const std::type_info& wanted, const Node* found);

// The index of a value among a few names; raises PrefabValueError listing them.
std::size_t ReadName(const nlohmann::json& value, const std::vector<std::string>& names);

// A resource name ("Images/Chat/Bubble", "Fonts/NotoSans-Bold"): refused when it could leave
// the asset directory, and, while a resource check is set, when the check does not find it.
enum class ResourceKind { Picture, Font };
std::string ReadResourceName(const nlohmann::json& value, ResourceKind kind);
// The build's prefab check sets this to look the names up in the assets it made; the game
// leaves it unset and reports a missing picture when it loads it.
using ResourceCheck = std::function<bool(ResourceKind kind, const std::string& name)>;
void SetResourceCheck(ResourceCheck check);

template <class T>
PrefabKey Resource(std::string name, ResourceKind kind,
                   std::function<void(T&, const std::string&)> set) {
    return {std::move(name), [kind, set](const nlohmann::json& value) -> PrefabSetter {
                std::string resource = ReadResourceName(value, kind);
                return [set, resource](Node& node) { set(static_cast<T&>(node), resource); };
            }};
}

// One of a few names ("Simple", "Sliced"), refused otherwise with the names it takes.
template <class T, class E>
PrefabKey Enum(std::string name, std::vector<std::pair<std::string, E>> choices,
               std::function<void(T&, E)> set) {
    std::vector<std::string> names;
    for (const auto& choice : choices) names.push_back(choice.first);
    return {std::move(name), [names, choices, set](const nlohmann::json& value) -> PrefabSetter {
                E parsed = choices[ReadName(value, names)].second;
                return [set, parsed](Node& node) { set(static_cast<T&>(node), parsed); };
            }};
}
// A path of names below the node to a child of class C, resolved when the tree is built
// (after the children exist); a missing or mistyped child raises LookupError naming it.
template <class T, class C>
PrefabKey Child(std::string name, std::function<void(T&, C&)> set) {
    return {std::move(name), [set](const nlohmann::json& value) -> PrefabSetter {
                std::string path = ReadString(value);
                return [set, path](Node& node) {
                    Node* found = node.Find(path);
                    auto* typed = dynamic_cast<C*>(found);
                    if (!typed) throw LookupError(DescribeMissing(path, typeid(C), found));
                    set(static_cast<T&>(node), *typed);
                };
            }};
}

}  // namespace PrefabKeys

}  // namespace Platform
