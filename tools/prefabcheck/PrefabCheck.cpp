/*
 * Checks a folder of prefabs against the layout values and, if asked, the assets, then copies it
 * to its destination. Check loads the values first, because the prefabs are parsed against them,
 * and gathers failures as text instead of stopping at the first bad prefab. Install does no
 * checking of its own, so the caller has to look at the result before calling it. Both take their
 * list from PrefabFiles.
 */
#include "PrefabCheck.h"

#include <algorithm>
#include <exception>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/AssetDirectory.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/PrefabTypes.h"

namespace fs = std::filesystem;

namespace PrefabCheck {

namespace {

bool AnyExists(const fs::path& base, std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions) {
        fs::path candidate = base;
        // Appends the extension to the name as it is, so a dot in the name survives: 'icon.small'
        // becomes 'icon.small.png'.
        candidate += extension;
        if (fs::is_regular_file(candidate)) return true;
    }
    return false;
}

// The values file holds plain values: a reference inside it would only be read as a string.
void CheckPlainValues(const nlohmann::json& value, const std::string& key, const fs::path& file,
                      std::vector<std::string>& errors) {
    // `key` is the dotted path to the value, such as 'chat.margin'; the items of an array share
    // the array's key.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            CheckPlainValues(*it, key.empty() ? it.key() : key + "." + it.key(), file, errors);
    } else if (value.is_array()) {
        for (const auto& item : value) CheckPlainValues(item, key, file, errors);
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // A single '@' and a text starting with '@@' pass; '@margin' is refused.
        if (text.size() > 1 && text[0] == '@' && text[1] != '@')
            errors.push_back(file.string() + ": " + key + ": \"" + text +
                             "\": values in the values file are plain values, not references");
    }
}

}  // namespace

std::vector<fs::path> PrefabFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    // A missing folder gives an empty list, where the iterator below would throw.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

Result Check(const Options& options) {
    Result result;
    // Nothing is parsed without the values, so this is then the only error and `checked` stays 0.
    if (!Platform::LayoutValues::LoadFile(options.values)) {
        result.errors.push_back(options.values.string() +
                                ": missing, or not a JSON object of layout values");
        return result;
    }
    if (const nlohmann::json* all = Platform::LayoutValues::Find(""))
        CheckPlainValues(*all, "", options.values, result.errors);

    if (options.assets) {
        const fs::path root = *options.assets;
        Platform::AssetDirectory::SetRoot(root);
        // The check outlives this block, so it holds its own copy of the root. Without assets no
        // check is set here.
        Platform::PrefabKeys::SetResourceCheck(
            [root](Platform::PrefabKeys::ResourceKind kind, const std::string& name) {
                if (kind == Platform::PrefabKeys::ResourceKind::Font)
                    return AnyExists(root / name, {".json"});
                return AnyExists(root / name, {".png", ".jpg", ".jpeg"});
            });
    }
    for (const fs::path& file : PrefabFiles(options.prefabs)) {
        ++result.checked;
        try {
            // The parsed prefab is not kept; what counts is whether parsing throws, which it can
            // do once per file.
            Platform::Prefab::ParseFile(file);
        } catch (const std::exception& error) {
            result.errors.push_back(error.what());
        }
    }
    // Takes the check away again so that it does not stay in force after this call.
    Platform::PrefabKeys::SetResourceCheck(nullptr);
    return result;
}

void Install(const fs::path& from, const fs::path& to) {
    std::set<fs::path> installed;
    for (const fs::path& file : PrefabFiles(from)) {
        const fs::path relative = fs::relative(file, from);
        const fs::path target = to / relative;
        fs::create_directories(target.parent_path());
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        installed.insert(relative);
    }
    if (!fs::is_directory(to)) return;
    // Stale files are listed first and removed afterwards, so the folder does not change under the
    // iterator. Any regular file that was not just copied goes, whatever its extension; emptied
    // folders stay.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(to))
        if (entry.is_regular_file() && !installed.contains(fs::relative(entry.path(), to)))
            stale.push_back(entry.path());
    for (const fs::path& file : stale) fs::remove(file);
}

}  // namespace PrefabCheck
