#include "platform/storage/SaveStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Errors.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/FileError.h"
#include "platform/storage/LegacySaveCipher.h"
#include "platform/storage/SaveFormatError.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using Json = SaveDocument::Json;

// The in-memory copies of the files of one directory; a file known to be absent is nullopt.
// A file that does not parse is not kept, so every access reports it again. Files that could
// not be set aside are never written (see SetAside).
struct Cache {
    fs::path directory;
    bool prepared = false;
    std::unordered_map<std::string, std::optional<SaveDocument>> files;
    std::unordered_set<std::string> inMemoryOnly;
};

Cache& CurrentCache() {
    static Cache cache;
    if (cache.directory != DataDirectory::Path()) {
        cache = Cache{};
        cache.directory = DataDirectory::Path();
    }
    return cache;
}

// Before the first write into a directory: make it, and clear away temporaries that a killed
// run left behind.
void Prepare(Cache& cache) {
    if (cache.prepared) return;
    AtomicFile::EnsureDirectory(cache.directory);
    AtomicFile::RemoveAbandonedTemporaries(cache.directory);
    cache.prepared = true;
}

// The bytes of a save file, nullopt when there is none. Something that can never be a save
// file (a directory in its place, more bytes than any save holds, in either form) is a
// SaveFormatError, as damaged bytes are, and is not read; a read that fails is a FileError,
// which may pass.
std::optional<Bytes> ReadSaveFile(std::string_view file) {
    const fs::path path = SaveStore::PathOf(file);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() != fs::file_type::not_found && !error) {
        if (!fs::is_regular_file(status)) {
            throw SaveFormatError(std::string(file) + " is not a save file (not a file)");
        }
        const std::uintmax_t size = fs::file_size(path, error);
        if (!error && size > SaveDocument::MaxFileSize) {
            throw SaveFormatError(std::string(file) + " is not a save file (" +
                                  std::to_string(size) + " bytes, more than " +
                                  std::to_string(SaveDocument::MaxFileSize) + ")");
        }
    }
    return AtomicFile::Read(path, SaveDocument::MaxFileSize);
}

std::optional<SaveDocument>& Loaded(std::string_view file) {
    Cache& cache = CurrentCache();
    const std::string name(file);
    if (auto it = cache.files.find(name); it != cache.files.end()) return it->second;
    const std::optional<Bytes> bytes = ReadSaveFile(file);
    std::optional<SaveDocument> document;
    if (bytes) document = SaveDocument::Parse(*bytes, file);
    return cache.files.emplace(name, std::move(document)).first->second;
}

// Applies `change` to the file's copy and writes the file when `change` reports a change. A
// failed write drops the copy, so the next access reads what the disk really holds.
template <class Change>
void Update(std::string_view file, Change change) {
    std::optional<SaveDocument>& document = Loaded(file);
    const bool existed = document.has_value();
    if (!existed) document.emplace();
    try {
        if (!change(*document)) {
            if (!existed) document.reset();
            return;
        }
        Cache& cache = CurrentCache();
        if (cache.inMemoryOnly.contains(std::string(file))) return;
        Prepare(cache);
        AtomicFile::Replace(SaveStore::PathOf(file), document->Serialize());
    } catch (...) {
        CurrentCache().files.erase(std::string(file));
        throw;
    }
}

std::string What(std::string_view file, std::string_view key) {
    return std::string(file) + ": " + std::string(key);
}

}  // namespace

void SaveStore::SetDirectory(fs::path directory) {
    DataDirectory::Set(std::move(directory));
    CurrentCache();
}

const fs::path& SaveStore::Directory() {
    return DataDirectory::Path();
}

fs::path SaveStore::PathOf(std::string_view file) {
    // Names come from the game's own constants and route numbers, but nothing may leave the
    // directory or collide with the store's hidden temporaries.
    const bool plain = !file.empty() && file.front() != '.' &&
                       file.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain)
        throw ArgumentOutOfRange("file: \"" + std::string(file) + "\" is not a save file name");
    return Directory() / fs::path(std::string(file));
}

const Json* SaveStore::Find(std::string_view key, std::string_view file) {
    const std::optional<SaveDocument>& document = Loaded(file);
    return document ? document->Find(key) : nullptr;
}

void SaveStore::Store(std::string_view key, Json typedValue, std::string_view file) {
    Update(file, [&](SaveDocument& document) {
        document.Set(std::string(key), std::move(typedValue));
        return true;
    });
}

void SaveStore::Commit(std::string_view file, std::vector<Change> changes) {
    Update(file, [&](SaveDocument& document) {
        bool changed = false;
        for (Change& change : changes) {
            if (change.value) {
                document.Set(change.key, std::move(*change.value));
                changed = true;
            } else if (document.Erase({change.key}) > 0) {
                changed = true;
            }
        }
        return changed;
    });
}

std::int32_t SaveStore::LoadInt32(std::string_view key, std::string_view file,
                                  std::int32_t defaultValue) {
    const Json* typed = Find(key, file);
    return typed ? SaveDocument::ToInt32(*typed, What(file, key)) : defaultValue;
}

float SaveStore::LoadSingle(std::string_view key, std::string_view file, float defaultValue) {
    const Json* typed = Find(key, file);
    return typed ? SaveDocument::ToSingle(*typed, What(file, key)) : defaultValue;
}

bool SaveStore::LoadBoolean(std::string_view key, std::string_view file, bool defaultValue) {
    const Json* typed = Find(key, file);
    return typed ? SaveDocument::ToBoolean(*typed, What(file, key)) : defaultValue;
}

std::string SaveStore::LoadString(std::string_view key, std::string_view file,
                                  std::string defaultValue) {
    const Json* typed = Find(key, file);
    return typed ? SaveDocument::ToString(*typed, What(file, key)) : defaultValue;
}

void SaveStore::SaveInt32(std::string_view key, std::int32_t value, std::string_view file) {
    Store(key, SaveDocument::MakeInt32(value), file);
}

void SaveStore::SaveSingle(std::string_view key, float value, std::string_view file) {
    Store(key, SaveDocument::MakeSingle(value), file);
}

void SaveStore::SaveBoolean(std::string_view key, bool value, std::string_view file) {
    Store(key, SaveDocument::MakeBoolean(value), file);
}

void SaveStore::SaveString(std::string_view key, std::string value, std::string_view file) {
    Store(key, SaveDocument::MakeString(std::move(value)), file);
}

void SaveStore::SaveNull(std::string_view key, std::string_view file) {
    Store(key, SaveDocument::MakeNull(), file);
}

bool SaveStore::KeyExists(std::string_view key, std::string_view file) {
    return Find(key, file) != nullptr;
}

std::optional<SaveValueType> SaveStore::TypeOf(std::string_view key, std::string_view file) {
    const Json* typed = Find(key, file);
    if (typed == nullptr) return std::nullopt;
    return SaveDocument::TypeOf(*typed);
}

void SaveStore::DeleteKey(std::string_view key, std::string_view file) {
    DeleteKeys({std::string(key)}, file);
}

void SaveStore::DeleteKeys(const std::vector<std::string>& keys, std::string_view file) {
    Update(file, [&](SaveDocument& document) { return document.Erase(keys) > 0; });
}

std::vector<std::string> SaveStore::GetKeys(std::string_view file) {
    const std::optional<SaveDocument>& document = Loaded(file);
    return document ? document->Keys() : std::vector<std::string>{};
}

bool SaveStore::FileExists(std::string_view file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(PathOf(file), error));
}

void SaveStore::DeleteFile(std::string_view file) {
    const fs::path path = PathOf(file);
    Cache& cache = CurrentCache();
    if (cache.inMemoryOnly.contains(std::string(file))) {
        cache.files[std::string(file)] = std::nullopt;
        return;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        cache.files.erase(std::string(file));
        throw FileError("cannot delete " + path.string() + ": " + std::strerror(errno));
    }
    // The file is gone whether or not the flush below succeeds.
    cache.files[std::string(file)] = std::nullopt;
    AtomicFile::SyncDirectory(cache.directory);
}

Bytes SaveStore::LoadRawBytes(std::string_view file) {
    std::optional<Bytes> bytes = ReadSaveFile(file);
    if (!bytes) throw LookupError("save file " + std::string(file) + " does not exist");
    return std::move(*bytes);
}

Bytes SaveStore::LoadRawBytesDecrypted(std::string_view file, std::string_view password) {
    return LegacySaveCipher::Decrypt(LoadRawBytes(file), password);
}

void SaveStore::SaveRawBytes(std::string_view file, ByteView bytes) {
    const fs::path path = PathOf(file);
    Cache& cache = CurrentCache();
    const std::string name(file);
    cache.files.erase(name);
    const bool inMemoryOnly = cache.inMemoryOnly.contains(name);
    if (!inMemoryOnly) {
        Prepare(cache);
        AtomicFile::Replace(path, bytes);
    }
    try {
        cache.files.emplace(name, SaveDocument::Parse(bytes, file));
    } catch (const SaveFormatError&) {
        // Not in the plain form: nothing to keep in memory; reads report it from the disk.
        if (inMemoryOnly) cache.files.emplace(name, SaveDocument{});
    }
}

std::string SaveStore::SetAside(std::string_view file) {
    const fs::path path = PathOf(file);
    Cache& cache = CurrentCache();
    const std::string name(file);
    try {
        const std::string keptAs = AtomicFile::MoveAside(path);
        cache.files[name] = std::nullopt;
        return keptAs;
    } catch (const FileError& error) {
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(path, ignored))) {
            // Moved, but the flush failed: the file is gone from its place all the same.
            cache.files[name] = std::nullopt;
            throw;
        }
        cache.files[name] = SaveDocument{};
        cache.inMemoryOnly.insert(name);
        throw FileError(std::string(error.what()) + "; it is left as it is, and this run keeps " +
                        name + " in memory only, without saving it");
    }
}

bool SaveStore::IsInMemoryOnly(std::string_view file) {
    return CurrentCache().inMemoryOnly.contains(std::string(file));
}

void SaveStore::ForgetCacheForTests() {
    CurrentCache().files.clear();
    CurrentCache().inMemoryOnly.clear();
}

}  // namespace Platform
