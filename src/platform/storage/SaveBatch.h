#pragma once
// Several keys of one save file changed together, in one durable write, so that a kill or a
// power loss leaves the file with all of the changes or none of them:
//
//     Platform::SaveBatch batch("Progress.bytes");
//     batch.SaveInt32("Level", level);
//     batch.SaveList("Players", players);
//     batch.Commit();
//
// The file's contents afterwards are those the same calls made one at a time through
// SaveStore would give. A batch that is not committed changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/SaveRecord.h"
#include "platform/storage/SaveStore.h"

namespace Platform {

class SaveBatch {
public:
    explicit SaveBatch(std::string_view file) : _file(file) {}

    void SaveInt32(std::string_view key, std::int32_t value) {
        Add(key, SaveDocument::MakeInt32(value));
    }
    void SaveSingle(std::string_view key, float value) {
        Add(key, SaveDocument::MakeSingle(value));
    }
    void SaveBoolean(std::string_view key, bool value) {
        Add(key, SaveDocument::MakeBoolean(value));
    }
    void SaveString(std::string_view key, std::string value) {
        Add(key, SaveDocument::MakeString(std::move(value)));
    }
    void SaveNull(std::string_view key) { Add(key, SaveDocument::MakeNull()); }
    template <class T>
    void SaveList(std::string_view key, const std::vector<T>& records) {
        Add(key, SaveRecord::ListOf(records));
    }
    void DeleteKey(std::string_view key) { _changes.push_back({std::string(key), std::nullopt}); }

    // Writes every change at once (SaveStore::Commit); the batch is empty afterwards.
    void Commit() { SaveStore::Commit(_file, std::exchange(_changes, {})); }

private:
    void Add(std::string_view key, SaveDocument::Json typedValue) {
        _changes.push_back({std::string(key), std::move(typedValue)});
    }

    std::string _file;
    std::vector<SaveStore::Change> _changes;
};

}  // namespace Platform
