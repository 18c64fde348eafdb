#pragma once
// Inside the prefab loader: the parsed form of a prefab file, checked and with every value
// reference resolved, and the builder that makes nodes from it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Prefab.h"
#include "platform/ui/PrefabTypes.h"

namespace Platform {

struct Prefab::Compiled {
    std::shared_ptr<const PrefabType> type;
    std::string name;
    // Styles a part its parent makes itself (a slider's Handle) instead of adding a node.
    bool part = false;
    std::string path;                                           // names from the root, for messages
    std::vector<std::pair<std::string, PrefabSetter>> setters;  // by key, in apply order
    std::shared_ptr<const NodeValues> values;
    std::vector<Compiled> children;
};

// Parses and checks a file's text; raises PrefabError naming `fileName`.
std::unique_ptr<Prefab::Compiled> CompilePrefab(std::string_view jsonText,
                                                const std::string& fileName);

// Applies a parsed node to `node` (made by the node's type, or a part, or the caller's root)
// and builds its children below it.
void BuildCompiled(const Prefab::Compiled& compiled, Node& node, const std::string& fileName);

// "<file>: <node path>: <key>: <what>", leaving out the empty parts.
std::string PrefabMessage(const std::string& fileName, const std::string& path,
                          const std::string& key, const std::string& what);

}  // namespace Platform
