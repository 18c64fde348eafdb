/*
 * Compiles prefab JSON into a tree of checked nodes with prepared setters, and applies such a tree
 * to real nodes. CompilePrefab parses the text strictly, then Compiler::Compile recurses from the
 * root, making throwaway nodes to learn which children a type creates by itself. That decides
 * whether a described child is a part to style or a new node to add. BuildCompiled later follows
 * the same tree without any JSON: children first, then the node's own setters. Problems found on
 * the way are raised as PrefabError with file, node path and key.
 */
#include "platform/ui/PrefabCompiler.h"

#include <algorithm>
#include <set>

#include "platform/ui/LayoutValues.h"

namespace Platform {

namespace {

// Keys every node takes that are not the type's own settings.
const std::set<std::string, std::less<>> StructureKeys = {"type", "name", "comment", "values",
                                                          "children"};
// Keys that say the same thing two ways; a file gives one of them.
const std::pair<const char*, const char*> ExclusiveKeys[] = {
    {"anchor", "anchorMin"}, {"anchor", "anchorMax"}, {"text", "stringCode"}};

// Its only state is the file name for messages, held by reference, so the string must outlive the
// compiler. Everything about the current node travels through the arguments of Compile.
class Compiler {
public:
    explicit Compiler(const std::string& fileName) : _file(fileName) {}

    Prefab::Compiled Compile(const nlohmann::json& description, const Node* parentPrototype,
                             const std::string& parentPath, std::size_t index);

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& key,
                           const std::string& what) const {
        throw PrefabError(PrefabMessage(_file, path, key, what));
    }
    std::shared_ptr<const PrefabType> ReadType(const nlohmann::json& description,
                                               const std::string& where) const;
    std::string ReadName(const nlohmann::json& description, const std::string& where) const;
    nlohmann::json Resolve(const nlohmann::json& value, const std::string& path,
                           const std::string& key) const;
    void CheckKeys(const nlohmann::json& description, const PrefabType& type,
                   const std::string& path) const;
    void ReadSetters(const nlohmann::json& description, const PrefabType& type,
                     Prefab::Compiled& compiled) const;
    void ReadValues(const nlohmann::json& description, Prefab::Compiled& compiled) const;
    void ReadChildren(const nlohmann::json& description, const Node& prototype,
                      Prefab::Compiled& compiled);

    const std::string& _file;
};

// Names a node by position while its own name is not yet known: the third child of "Root/Bubble"
// is "Root/Bubble/children[2]".
std::string ChildWhere(const std::string& parentPath, std::size_t index) {
    std::string where = "children[" + std::to_string(index) + "]";
    return parentPath.empty() ? where : parentPath + "/" + where;
}

const Node* DirectChild(const Node& node, std::string_view name) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (node.Child(i)->Name() == name) return node.Child(i);
    return nullptr;
}

std::shared_ptr<const PrefabType> Compiler::ReadType(const nlohmann::json& description,
                                                     const std::string& where) const {
    auto it = description.find("type");
    if (it == description.end()) Fail(where, "type", "missing: every node names its type");
    if (!it->is_string()) Fail(where, "type", "expected a type name, not " + it->dump());
    auto type = PrefabTypes::Find(it->get<std::string>());
    if (!type) {
        std::string known;
        for (const std::string& name : PrefabTypes::Names())
            known += (known.empty() ? "" : ", ") + name;
        Fail(where, "type",
             "unknown type \"" + it->get<std::string>() + "\" (known: " + known + ")");
    }
    // Compile and BuildCompiled call create without testing it, so a type that lacks it must stop
    // here. This also holds when the description would only style an existing part.
    if (!type->create) Fail(where, "type", type->name + " cannot be made by itself");
    return type;
}

std::string Compiler::ReadName(const nlohmann::json& description, const std::string& where) const {
    auto it = description.find("name");
    // An empty result means "no name given", and Compile then uses the name the new node already
    // has. An explicit "" is refused below, so the two cannot be confused.
    if (it == description.end()) return {};
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        Fail(where, "name", "expected a name, not " + it->dump());
    const std::string& name = it->get_ref<const std::string&>();
    // Paths are names between slashes, so a name with one could never be found.
    if (name.find('/') != std::string::npos) Fail(where, "name", "a name holds no \"/\"");
    return name;
}

// Replaces value references at any depth of arrays and objects; object keys are left alone.
// "@Section.key" becomes the layout value, "@@home" becomes the plain text "@home", and a lone "@"
// is an error. A value that was found is returned as it stands, so a reference inside it is not
// followed.
nlohmann::json Compiler::Resolve(const nlohmann::json& value, const std::string& path,
                                 const std::string& key) const {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty() || text[0] != '@') return value;
        if (text.size() > 1 && text[1] == '@') return text.substr(1);
        const nlohmann::json* found = LayoutValues::Find(std::string_view(text).substr(1));
        if (!found || text.size() == 1)
            Fail(path, key,
                 "unknown value \"" + text + "\" (not in " + LayoutValues::FileName + ")");
        return *found;
    }
    if (value.is_array() || value.is_object()) {
        nlohmann::json resolved = value;
        for (auto it = resolved.begin(); it != resolved.end(); ++it) *it = Resolve(*it, path, key);
        return resolved;
    }
    return value;
}

void Compiler::CheckKeys(const nlohmann::json& description, const PrefabType& type,
                         const std::string& path) const {
    for (auto it = description.begin(); it != description.end(); ++it) {
        if (StructureKeys.contains(it.key())) continue;
        if (!type.FindKey(it.key())) Fail(path, it.key(), "unknown key for a " + type.name);
    }
    // The message names the second key of the pair: "anchor" with "anchorMin" fails at
    // "anchorMin". Giving "anchorMin" and "anchorMax" together is allowed.
    for (const auto& [one, other] : ExclusiveKeys)
        if (description.contains(one) && description.contains(other))
            Fail(path, other, std::string("given with \"") + one + "\"; give one of them");
    auto comment = description.find("comment");
    if (comment != description.end() && !comment->is_string())
        Fail(path, "comment", "expected a string");
}

void Compiler::ReadSetters(const nlohmann::json& description, const PrefabType& type,
                           Prefab::Compiled& compiled) const {
    // Setters are stored from the base type down to the node's own type, and within a type in the
    // order of its key list. The order of keys in the file has no effect, and a derived type's
    // setter runs after those of its bases.
    std::vector<const PrefabType*> chain;
    for (const PrefabType* t = &type; t; t = t->base.get()) chain.push_back(t);
    std::reverse(chain.begin(), chain.end());
    for (const PrefabType* t : chain)
        for (const PrefabKey& key : t->keys) {
            auto it = description.find(key.name);
            if (it == description.end()) continue;
            nlohmann::json value = Resolve(*it, compiled.path, key.name);
            // key.read checks the value now and returns the function that BuildCompiled later
            // calls on each node. Its error knows only what is wrong, so the path and key are
            // added here.
            try {
                compiled.setters.emplace_back(key.name, key.read(value));
            } catch (const PrefabValueError& error) {
                Fail(compiled.path, key.name, error.what());
            }
        }
}

void Compiler::ReadValues(const nlohmann::json& description, Prefab::Compiled& compiled) const {
    nlohmann::json values = nlohmann::json::object();
    auto it = description.find("values");
    if (it != description.end()) {
        if (!it->is_object()) Fail(compiled.path, "values", "expected an object of named values");
        for (auto entry = it->begin(); entry != it->end(); ++entry)
            values[entry.key()] = Resolve(*entry, compiled.path, "values." + entry.key());
    }
    // Made even when the file gives no "values", so that Prefab::Values can dereference it and
    // built nodes still know their prefab and path.
    compiled.values = std::make_shared<NodeValues>(_file, compiled.path, std::move(values));
}

void Compiler::ReadChildren(const nlohmann::json& description, const Node& prototype,
                            Prefab::Compiled& compiled) {
    auto it = description.find("children");
    if (it == description.end()) return;
    if (!it->is_array()) Fail(compiled.path, "children", "expected an array of nodes");
    // Two descriptions of one part would both be applied to the same node, so the second is
    // refused. New children may share a name, since each becomes a node of its own.
    std::set<std::string> styledParts;
    for (std::size_t i = 0; i < it->size(); ++i) {
        compiled.children.push_back(Compile((*it)[i], &prototype, compiled.path, i));
        const Prefab::Compiled& child = compiled.children.back();
        if (child.part && !styledParts.insert(child.name).second)
            Fail(child.path, "name", "the part " + child.name + " is styled twice");
    }
}

// parentPrototype is null only for the root; index serves the messages alone. Type and name are
// read first because they decide what the node is, and its final path, used by the later steps,
// depends on that.
Prefab::Compiled Compiler::Compile(const nlohmann::json& description, const Node* parentPrototype,
                                   const std::string& parentPath, std::size_t index) {
    const std::string where = parentPrototype ? ChildWhere(parentPath, index) : "";
    if (!description.is_object())
        Fail(where, "", "a node is a JSON object, not " + description.dump());
    Prefab::Compiled compiled;
    compiled.type = ReadType(description, where);
    std::string name = ReadName(description, where);

    // What the node will be when built: a part its parent makes, or a new one of its type.
    std::unique_ptr<Node> made;
    const Node* prototype = nullptr;
    // Only direct children that the parent's type makes on creation count as parts. Setters are
    // not run on prototypes and described siblings are not added to them, so neither can turn a
    // later child into a part.
    if (!name.empty() && parentPrototype) prototype = DirectChild(*parentPrototype, name);
    if (prototype) {
        compiled.part = true;
        if (!compiled.type->isInstance(*prototype)) {
            auto partType = PrefabTypes::TypeOf(*prototype);
            Fail(where, "type",
                 "\"" + name + "\" is the " + (partType ? partType->name : "node") + " part " +
                     "its parent makes; it cannot be a " + compiled.type->name);
        }
    } else {
        // made must live until ReadChildren is done, because prototype points into it and the
        // children look for their parts there. A part's prototype belongs to the parent's, which
        // the caller keeps alive.
        made = compiled.type->create();
        prototype = made.get();
    }
    compiled.name = name.empty() ? prototype->Name() : name;
    compiled.path = parentPrototype ? parentPath + "/" + compiled.name : compiled.name;

    // Must come before any reading: ReadSetters looks up only the keys the type knows and would
    // pass over a misspelt one in silence.
    CheckKeys(description, *compiled.type, compiled.path);
    ReadSetters(description, *compiled.type, compiled);
    ReadValues(description, compiled);
    ReadChildren(description, *prototype, compiled);
    return compiled;
}

// Refuses a key given twice in one object: the JSON reader would keep the last one and a
// designer's edit of the first would do nothing.
nlohmann::json ParseStrict(std::string_view text, const std::string& fileName) {
    // One set of seen keys for each object still open, innermost last. {"a": {"x": 1}, "b": {"x":
    // 2}} passes because each x has its own set, while {"x": 1, "x": 2} is refused.
    std::vector<std::set<std::string>> open;
    std::string duplicate;
    auto check = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) open.emplace_back();
        if (event == Event::object_end && !open.empty()) open.pop_back();
        if (event == Event::key && !open.empty() &&
            !open.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        // Keeps every value and lets the parse go on; the first duplicate is reported afterwards,
        // so a syntax error anywhere in the file is reported first.
        return true;
    };
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.begin(), text.end(), check);
    } catch (const nlohmann::json::parse_error& error) {
        std::string what = error.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        auto bracket = what.find("] ");
        if (bracket != std::string::npos) what = what.substr(bracket + 2);
        throw PrefabError(PrefabMessage(fileName, "", "", "not JSON: " + what));
    }
    if (!duplicate.empty())
        throw PrefabError(PrefabMessage(fileName, "", duplicate, "given twice in one object"));
    return parsed;
}

}  // namespace

std::string PrefabMessage(const std::string& fileName, const std::string& path,
                          const std::string& key, const std::string& what) {
    std::string message = fileName;
    // Empty parts drop out together with their separator: file "Cell.json", path "Root/Text", no
    // key and "missing" give "Cell.json: Root/Text: missing".
    for (const std::string* part : {&path, &key, &what})
        if (!part->empty()) message += ": " + *part;
    return message;
}

std::unique_ptr<Prefab::Compiled> CompilePrefab(std::string_view jsonText,
                                                const std::string& fileName) {
    nlohmann::json description = ParseStrict(jsonText, fileName);
    Compiler compiler(fileName);
    return std::make_unique<Prefab::Compiled>(compiler.Compile(description, nullptr, "", 0));
}

void BuildCompiled(const Prefab::Compiled& compiled, Node& node, const std::string& fileName) {
    node.SetName(compiled.name);
    node.SetPrefabValues(compiled.values);
    for (const Prefab::Compiled& child : compiled.children) {
        if (child.part) {
            // The part was there on the prototype, but BuildInto can receive a node whose children
            // have changed since it was made, so it is looked up again.
            Node* part = node.Find(child.name);
            if (!part)
                throw PrefabError(PrefabMessage(fileName, child.path, "",
                                                "the part is missing from the node built into"));
            BuildCompiled(child, *part, fileName);
            continue;
        }
        // A new child is finished before it is attached, so its setters run while it has no
        // parent.
        std::unique_ptr<Node> made = child.type->create();
        BuildCompiled(child, *made, fileName);
        node.AddChild(std::move(made));
    }
    // Setters run last because a key may name a child, which has to exist by then. step is
    // declared outside the try so that the handler can tell which key's setter failed.
    std::size_t step = 0;
    try {
        for (; step < compiled.setters.size(); ++step) compiled.setters[step].second(node);
    } catch (const LookupError& error) {
        throw PrefabError(
            PrefabMessage(fileName, compiled.path, compiled.setters[step].first, error.what()));
    }
}

}  // namespace Platform
