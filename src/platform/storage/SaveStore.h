#pragma once
// The save store: named files of typed values in the player's data directory. Each write goes
// to disk at once, atomically and durably (see AtomicFile); reads are served from an in-memory
// copy of each file that every write through the store keeps equal to the disk.
//
// Errors: SaveFormatError when a file is not in the store's plain form (or not a file at all),
// FileError when the file system fails (which may pass: the file is not to be judged by it),
// CryptoError when a legacy file does not decrypt, DataError when a stored value has another type
// than the one asked for, ArgumentOutOfRange for a file name that is not a plain name inside the
// directory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/storage/SaveDocument.h"
#include "platform/storage/SaveRecord.h"
#include "platform/storage/SaveValueType.h"

namespace Platform {

class SaveStore {
public:
    // Where the files live (the data directory); main sets it from --data-dir.
    static void SetDirectory(std::filesystem::path directory);
    static const std::filesystem::path& Directory();
    static std::filesystem::path PathOf(std::string_view file);

    // Loads give `defaultValue` when the file or the key does not exist.
    static std::int32_t LoadInt32(std::string_view key, std::string_view file,
                                  std::int32_t defaultValue);
    static float LoadSingle(std::string_view key, std::string_view file, float defaultValue);
    static bool LoadBoolean(std::string_view key, std::string_view file, bool defaultValue);
    static std::string LoadString(std::string_view key, std::string_view file,
                                  std::string defaultValue);
    // A stored null gives nullopt.
    template <class T>
    static std::optional<std::vector<T>> LoadList(std::string_view key, std::string_view file,
                                                  std::optional<std::vector<T>> defaultValue);

    static void SaveInt32(std::string_view key, std::int32_t value, std::string_view file);
    static void SaveSingle(std::string_view key, float value, std::string_view file);
    static void SaveBoolean(std::string_view key, bool value, std::string_view file);
    static void SaveString(std::string_view key, std::string value, std::string_view file);
    static void SaveNull(std::string_view key, std::string_view file);
    template <class T>
    static void SaveList(std::string_view key, const std::vector<T>& records,
                         std::string_view file);

    static bool KeyExists(std::string_view key, std::string_view file);
    static std::optional<SaveValueType> TypeOf(std::string_view key, std::string_view file);
    // Deleting keys that are absent changes nothing and writes nothing.
    static void DeleteKey(std::string_view key, std::string_view file);
    static void DeleteKeys(const std::vector<std::string>& keys, std::string_view file);
    // The keys in the order they were first written; empty for a missing file.
    static std::vector<std::string> GetKeys(std::string_view file);

    static bool FileExists(std::string_view file);
    static void DeleteFile(std::string_view file);
    // The file's bytes as stored; LookupError when it does not exist.
    static Bytes LoadRawBytes(std::string_view file);
    // The bytes of a file in the legacy encrypted form, decrypted (CryptoError when they do not
    // decrypt under `password`).
    static Bytes LoadRawBytesDecrypted(std::string_view file, std::string_view password);
    // Replaces the whole file with `bytes`, whatever they hold.
    static void SaveRawBytes(std::string_view file, ByteView bytes);

    // Moves an unreadable file out of the way under a new name in the same directory
    // ("<file>.unreadable-20261222-195301"), so that the player's bytes are kept while
    // the game starts from defaults. Returns the new name.
    // When the directory refuses the move, the file is left as it is and the store keeps it in
    // memory only until the next run: it reads as empty (every load gives its default), and
    // writes change the copy in memory and never reach the disk, so the bytes that could not
    // be kept aside are not written over. That case throws FileError once, to be reported.
    static std::string SetAside(std::string_view file);
    // Whether a file is kept in memory only (see SetAside).
    static bool IsInMemoryOnly(std::string_view file);

    // One change of a batch (see SaveBatch): `value` stored under `key`, or the key deleted.
    struct Change {
        std::string key;
        std::optional<SaveDocument::Json> value;
    };
    // Makes the changes to the file in order, then writes it once, durably: the file holds
    // all of them or, when the write fails or is cut short, none. Writes nothing when nothing
    // changes (only deletes of absent keys).
    static void Commit(std::string_view file, std::vector<Change> changes);

    // The typed value under `key`, or null; valid until the next call into the store.
    static const SaveDocument::Json* Find(std::string_view key, std::string_view file);
    static void Store(std::string_view key, SaveDocument::Json typedValue, std::string_view file);

    // Test-only: forgets the in-memory copies, as a new run of the program would.
    static void ForgetCacheForTests();
};

template <class T>
std::optional<std::vector<T>> SaveStore::LoadList(std::string_view key, std::string_view file,
                                                  std::optional<std::vector<T>> defaultValue) {
    const SaveDocument::Json* typed = Find(key, file);
    if (typed == nullptr) return defaultValue;
    const std::string what = std::string(file) + ": " + std::string(key);
    const SaveDocument::Json* stored = SaveDocument::ToList(*typed, what);
    if (stored == nullptr) return std::nullopt;
    const std::vector<int> columns = SaveRecord::ColumnsOf<T>((*stored)["properties"], what);
    const SaveDocument::Json& rows = (*stored)["records"];
    std::vector<T> list;
    list.reserve(rows.size());
    for (const SaveDocument::Json& row : rows) list.push_back(SaveRecord::FromRow<T>(row, columns));
    return list;
}

template <class T>
void SaveStore::SaveList(std::string_view key, const std::vector<T>& records,
                         std::string_view file) {
    Store(key, SaveRecord::ListOf(records), file);
}

}  // namespace Platform
