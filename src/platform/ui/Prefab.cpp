/*
 * Finds, parses and caches prefab files and builds node trees from them. Load looks in a
 * process-wide cache and otherwise reads the file and hands its text to Parse, which compiles it
 * and makes one trial build. Build, Instantiate and BuildInto then replay the compiled tree onto
 * nodes without going back to the JSON. Each described node carries a NodeValues set that ValuesOf
 * returns; the form of a free value is checked only when Get reads it.
 */
#include "platform/ui/Prefab.h"

#include <map>

#include "platform/core/AssetDirectory.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/PlatformPrefabTypes.h"
#include "platform/ui/PrefabCompiler.h"

namespace Platform {

namespace {

// valuesGeneration is the LayoutValues::Generation() taken right after the parse. The entry counts
// as current only while that number is unchanged, because the file's value references were already
// replaced by the values themselves.
struct CacheEntry {
    std::shared_ptr<const Prefab> prefab;
    unsigned valuesGeneration = 0;
};

std::map<std::string, CacheEntry, std::less<>>& Cache() {
    static std::map<std::string, CacheEntry, std::less<>> cache;
    return cache;
}

Prefab::StringSource& TheStringSource() {
    static Prefab::StringSource source;
    return source;
}

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

std::string PrefabUiString(int code) {
    // Calling an empty std::function would throw std::bad_function_call, so the source is tested
    // first.
    const Prefab::StringSource& source = TheStringSource();
    return source ? source(code) : std::string();
}

// ---- NodeValues ----

NodeValues::NodeValues(std::string prefabName, std::string nodePath, nlohmann::json values)
    : _prefabName(std::move(prefabName)),
      _nodePath(std::move(nodePath)),
      _values(std::move(values)) {}

// One instance lasts for the whole program, so ValuesOf can return a reference to it for nodes
// that carry no values.
const NodeValues& NodeValues::Empty() {
    static const NodeValues empty;
    return empty;
}

bool NodeValues::Has(std::string_view key) const {
    return _values.is_object() && _values.contains(key);
}

const nlohmann::json& NodeValues::Require(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end())
        throw PrefabError(PrefabMessage(_prefabName.empty() ? "(not from a prefab)" : _prefabName,
                                        _nodePath, "values." + std::string(key), "missing"));
    return *it;
}

void NodeValues::WrongForm(std::string_view key, const char* expected) const {
    throw PrefabError(PrefabMessage(_prefabName, _nodePath, "values." + std::string(key),
                                    std::string("expected ") + expected));
}

template <>
float NodeValues::Convert<float>(std::string_view key, const nlohmann::json& value) const {
    if (!value.is_number()) WrongForm(key, "a number");
    return value.get<float>();
}

template <>
int NodeValues::Convert<int>(std::string_view key, const nlohmann::json& value) const {
    // PrefabValueError carries neither file nor node path, so it is replaced by the full message.
    // WrongForm never returns, which is why nothing follows the catch.
    try {
        return PrefabKeys::ReadInt(value);
    } catch (const PrefabValueError&) {
        WrongForm(key, "a whole number");
    }
}

template <>
bool NodeValues::Convert<bool>(std::string_view key, const nlohmann::json& value) const {
    if (!value.is_boolean()) WrongForm(key, "true or false");
    return value.get<bool>();
}

template <>
std::string NodeValues::Convert<std::string>(std::string_view key,
                                             const nlohmann::json& value) const {
    if (!value.is_string()) WrongForm(key, "a string");
    return value.get<std::string>();
}

template <>
Vec2 NodeValues::Convert<Vec2>(std::string_view key, const nlohmann::json& value) const {
    Vec2 vector;
    if (!LayoutValues::ParseVector(value, vector)) WrongForm(key, "a vector [x, y]");
    return vector;
}

template <>
Color NodeValues::Convert<Color>(std::string_view key, const nlohmann::json& value) const {
    Color color;
    if (!LayoutValues::ParseColor(value, color)) WrongForm(key, "a colour");
    return color;
}

template <>
std::vector<std::string> NodeValues::Convert<std::vector<std::string>>(
    std::string_view key, const nlohmann::json& value) const {
    std::vector<std::string> strings;
    if (!value.is_array()) WrongForm(key, "an array of strings");
    for (const auto& item : value) {
        if (!item.is_string()) WrongForm(key, "an array of strings");
        strings.push_back(item.get<std::string>());
    }
    return strings;
}

template <>
std::vector<float> NodeValues::Convert<std::vector<float>>(std::string_view key,
                                                           const nlohmann::json& value) const {
    std::vector<float> numbers;
    if (!value.is_array()) WrongForm(key, "an array of numbers");
    // One wrong item refuses the whole array: [1, "2"] raises instead of giving a shorter list.
    for (const auto& item : value) {
        if (!item.is_number()) WrongForm(key, "an array of numbers");
        numbers.push_back(item.get<float>());
    }
    return numbers;
}

template <class T>
T NodeValues::Get(std::string_view key) const {
    return Convert<T>(key, Require(key));
}

template <class T>
T NodeValues::Get(std::string_view key, T fallback) const {
    // Only an absent key takes the fallback. With "gap": null the key is found, so
    // Get<float>("gap", 8) goes to Convert and raises rather than returning 8.
    auto it = _values.find(key);
    return it == _values.end() ? fallback : Convert<T>(key, *it);
}

#define LF_NODE_VALUE(T)                                   \
    template T NodeValues::Get<T>(std::string_view) const; \
    template T NodeValues::Get<T>(std::string_view, T) const;
// The bodies of Get live in this file, so other files can link only against the types instantiated
// here. A new value type needs a Convert specialization above and a line in this list; without the
// line its callers fail at link time.
LF_NODE_VALUE(float)
LF_NODE_VALUE(int)
LF_NODE_VALUE(bool)
LF_NODE_VALUE(std::string)
LF_NODE_VALUE(Vec2)
LF_NODE_VALUE(Color)
LF_NODE_VALUE(std::vector<std::string>)
LF_NODE_VALUE(std::vector<float>)
#undef LF_NODE_VALUE

const NodeValues& ValuesOf(const Node& node) {
    const auto& values = node.PrefabValues();
    return values ? *values : NodeValues::Empty();
}

// ---- Prefab ----

Prefab::Prefab(std::string name, std::unique_ptr<Compiled> root)
    : _name(std::move(name)), _root(std::move(root)) {}

// Defined here because unique_ptr needs the complete Compiled type to delete it, and Prefab.h only
// declares that type.
Prefab::~Prefab() = default;

std::shared_ptr<const Prefab> Prefab::Parse(std::string_view jsonText, std::string name) {
    auto prefab = std::make_shared<const Prefab>(name, CompilePrefab(jsonText, name));
    // One build now, so that what only building finds (a key naming a child that is not
    // there) fails here, in the build's check, and not in the game.
    prefab->Build();
    return prefab;
}

std::shared_ptr<const Prefab> Prefab::ParseFile(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) throw PrefabError(path.string() + ": cannot be read");
    return Parse(TextOf(*bytes), path.string());
}

std::shared_ptr<const Prefab> Prefab::Load(std::string_view name) {
    auto& cache = Cache();
    auto cached = cache.find(name);
    // An entry from an older generation is treated as a miss. If the new parse raises, the old
    // entry stays but still does not match, so the next Load tries the file again.
    if (cached != cache.end() && cached->second.valuesGeneration == LayoutValues::Generation())
        return cached->second.prefab;
    const std::string fileName = std::string(name) + ".json";
    auto path = AssetDirectory::Resolve(fileName);
    if (!path) throw PrefabError(fileName + ": not a resource name below the assets");
    auto bytes = ReadWholeFile(*path);
    if (!bytes) throw PrefabError(fileName + ": no such prefab in the assets");
    auto prefab = Parse(TextOf(*bytes), fileName);
    cache[std::string(name)] = {prefab, LayoutValues::Generation()};
    return prefab;
}

void Prefab::ClearCache() {
    // Drops only the cache's own references; a prefab that a caller still holds lives on
    // unchanged.
    Cache().clear();
}

void Prefab::SetStringSource(StringSource source) {
    TheStringSource() = std::move(source);
}

const std::string& Prefab::RootType() const {
    return _root->type->name;
}

std::unique_ptr<Node> Prefab::Build() const {
    std::unique_ptr<Node> root = _root->type->create();
    BuildCompiled(*_root, *root, _name);
    return root;
}

Node& Prefab::Instantiate(Node& parent) const {
    return *parent.AddChild(Build());
}

void Prefab::BuildInto(Node& root) const {
    // Checked before anything is applied, so a root of the wrong type is left untouched.
    if (!_root->type->isInstance(root)) {
        auto actual = PrefabTypes::TypeOf(root);
        throw PrefabError(PrefabMessage(_name, _root->name, "type",
                                        "the root is a " + _root->type->name +
                                            "; it cannot be built into a " +
                                            (actual ? actual->name : "node")));
    }
    BuildCompiled(*_root, root, _name);
}

const NodeValues& Prefab::Values() const {
    return *_root->values;
}

// Walks the compiled tree, not built nodes, so it finds only nodes the file describes; a part that
// a type makes and the file leaves out raises. The path starts below the root: "" gives the root's
// values, and "Bubble/Text" goes to the child Bubble, then to its child Text.
const NodeValues& Prefab::Values(std::string_view path) const {
    const Compiled* node = _root.get();
    std::string_view rest = path;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Empty parts are skipped, so "/Bubble//Text" means the same as "Bubble/Text".
        if (part.empty()) continue;
        const Compiled* next = nullptr;
        for (const Compiled& child : node->children)
            if (child.name == part) {
                // Among siblings of the same name the first in the file wins.
                next = &child;
                break;
            }
        if (!next)
            throw PrefabError(
                PrefabMessage(_name, _root->name, "", "no node at \"" + std::string(path) + "\""));
        node = next;
    }
    return *node->values;
}

void Prefab::RaiseNotA(const std::type_info& type) const {
    throw PrefabError(PrefabMessage(
        _name, _root->name, "type",
        "the root is a " + _root->type->name + ", not a " + PrefabTypes::NameOf(type)));
}

void RaiseFindRequired(const Node& root, std::string_view path, const std::type_info& wanted,
                       const Node* found) {
    // A root built from a prefab is named by file and node path; one made in code has no prefab
    // name, so its path in the live tree stands in.
    const NodeValues& values = ValuesOf(root);
    std::string where =
        values.PrefabName().empty() ? root.Path() : values.PrefabName() + ": " + values.NodePath();
    throw LookupError(where + ": " + PrefabKeys::DescribeMissing(path, wanted, found));
}

}  // namespace Platform
