#pragma once
// A prefab: a node tree described by a JSON file under the assets' Layout/ folder (edited in
// content/Layout/Prefabs/, format in content/Layout/PREFABS.md). Screens, panels, popups and
// list cells build no layout in code: they instantiate their prefab and find their parts by
// name once with FindRequired, so a designer changes a screen without a rebuild.
//
//     auto cell = Platform::Prefab::Load("Layout/Prefabs/Chat/NormalDialogCell");
//     Node& root = cell->Instantiate(list.Content());
//     auto& text = Platform::FindRequired<Platform::Text>(root, "Bubble/Text");
//     float maxWidth = cell->Value<float>("maxWidth");           // the root's free values
//     float gap = Platform::ValuesOf(text).Get<float>("gap", 8);  // any node's, with a default
//
// A file is parsed once and kept: every key is checked and every "@Section.key" reference to
// the layout values (Layout/values.json, see LayoutValues) is resolved when it is parsed, so
// instantiating a template again only makes nodes and runs the prepared setters. A bad file
// raises PrefabError naming the file, the path of the node and the key.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Errors.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Node.h"

namespace Platform {

// A prefab file that cannot be built: bad JSON, an unknown key or type, a value of the wrong
// form, an unknown value reference, a missing part. The message reads
// "<file>: <node path>: <key>: <what is wrong>" (the parts that apply).
class PrefabError : public DataError {
public:
    using DataError::DataError;
};

// The free values of one prefab node ("values": {...} in the file): what a component reads
// and the node types do not (paddings, maxWidth, delays). References are already resolved.
// Value forms are those of LayoutValues: numbers, booleans, strings, vectors [x, y], colours
// [r, g, b, a] or "#RRGGBB(AA)"; and arrays of strings or numbers (a list of template names).
class NodeValues {
public:
    NodeValues() = default;
    NodeValues(std::string prefabName, std::string nodePath, nlohmann::json values);

    // The prefab the node came from and the node's path inside it ("" for a node not built
    // from a prefab).
    const std::string& PrefabName() const { return _prefabName; }
    const std::string& NodePath() const { return _nodePath; }

    bool Has(std::string_view key) const;
    // Raises PrefabError naming the prefab, the node path and the key when the value is
    // missing or of another form. T: float, int, bool, std::string, Vec2, Color,
    // std::vector<std::string>, std::vector<float>.
    template <class T>
    T Get(std::string_view key) const;
    // The fallback when the value is missing; still an error when it has another form.
    template <class T>
    T Get(std::string_view key, T fallback) const;
    const nlohmann::json& Raw() const { return _values; }

    static const NodeValues& Empty();

private:
    const nlohmann::json& Require(std::string_view key) const;
    [[noreturn]] void WrongForm(std::string_view key, const char* expected) const;
    template <class T>
    T Convert(std::string_view key, const nlohmann::json& value) const;

    std::string _prefabName;
    std::string _nodePath;
    nlohmann::json _values = nlohmann::json::object();
};

// The values of the prefab node that `node` was built from (shared by every instance and
// clone of it); the empty set for a node made in code.
const NodeValues& ValuesOf(const Node& node);

class Prefab {
public:
    // The prefab by resource name below the asset directory, without the extension
    // ("Layout/Prefabs/Chat/NormalDialogCell" reads Layout/Prefabs/Chat/NormalDialogCell.json).
    // Parsed on first use and cached; parsed again when the layout values were reloaded.
    // Raises PrefabError for a missing or bad file.
    static std::shared_ptr<const Prefab> Load(std::string_view name);
    // Not cached: the check tool and tests. `name` is what the messages call the file.
    static std::shared_ptr<const Prefab> ParseFile(const std::filesystem::path& path);
    static std::shared_ptr<const Prefab> Parse(std::string_view jsonText, std::string name);
    // Forgets every cached prefab (the writer's hot reload of a layout).
    static void ClearCache();

    // UI string N in the current language, for texts given by "stringCode". The game plugs
    // its string table in at start-up; without it such texts are left empty.
    using StringSource = std::function<std::string(int code)>;
    static void SetStringSource(StringSource source);

    const std::string& Name() const { return _name; }
    // The registered type name of the root node ("Node", "ListCell", "Button", ...).
    const std::string& RootType() const;

    // A new tree, detached.
    std::unique_ptr<Node> Build() const;
    // A new tree as the last child of `parent`.
    Node& Instantiate(Node& parent) const;
    // The same, raising PrefabError when the root is not a T.
    template <class T>
    T& Instantiate(Node& parent) const {
        return Checked<T>(Instantiate(parent));
    }
    // Builds into a node that exists already (a cell object its class made): the root's
    // fields are applied to `root` and the children added below it. Raises PrefabError when
    // `root` is not of the root's type.
    void BuildInto(Node& root) const;

    // The free values of the root, or of the node at a path of names below it.
    const NodeValues& Values() const;
    const NodeValues& Values(std::string_view path) const;  // raises PrefabError
    template <class T>
    T Value(std::string_view key) const {
        return Values().Get<T>(key);
    }
    template <class T>
    T Value(std::string_view key, T fallback) const {
        return Values().Get<T>(key, fallback);
    }

    struct Compiled;  // the parsed tree (PrefabCompiler.h)
    Prefab(std::string name, std::unique_ptr<Compiled> root);
    ~Prefab();

private:
    template <class T>
    T& Checked(Node& node) const {
        if (auto* typed = dynamic_cast<T*>(&node)) return *typed;
        RaiseNotA(typeid(T));
    }
    [[noreturn]] void RaiseNotA(const std::type_info& type) const;

    std::string _name;
    std::unique_ptr<Compiled> _root;
};

// The descendant of `root` at a path of names ("Bubble/Text"), of type T. Raises LookupError
// naming the path, the prefab `root` came from and, when the node exists, its actual type.
[[noreturn]] void RaiseFindRequired(const Node& root, std::string_view path,
                                    const std::type_info& wanted, const Node* found);
template <class T>
T& FindRequired(const Node& root, std::string_view path) {
    Node* found = root.Find(path);
    if (auto* typed = dynamic_cast<T*>(found)) return *typed;
    RaiseFindRequired(root, path, typeid(T), found);
}

}  // namespace Platform
