#pragma once
// The tamper-resistant preferences store: a few values that the player should not change by
// editing a file. Each value is kept with an HMAC-SHA256 tag under a key derived from the
// device identifier and the preferences secret (StoreSettings); a value whose tag does not
// match (edited, or copied from another device) reads as the caller's default. Writes change
// the in-memory copy; Save() writes the file, durably.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class Preferences {
public:
    static constexpr const char* FileName = "preferences.json";
    // A file larger than this, or nested deeper than MaxDepth, is damaged and is not parsed:
    // the preferences are a few short values.
    static constexpr std::size_t MaxFileSize = 1024 * 1024;
    static constexpr int MaxDepth = 8;

    static bool GetBoolean(std::string_view key, bool defaultValue);
    static std::int32_t GetInt32(std::string_view key, std::int32_t defaultValue);
    static std::string GetString(std::string_view key, std::string defaultValue);
    static void SetBoolean(std::string_view key, bool value);
    static void SetInt32(std::string_view key, std::int32_t value);
    static void SetString(std::string_view key, std::string value);
    // Whether a value with a valid tag is stored under `key`.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    // Writes every value to the file (FileError when that fails). A damaged file was kept
    // aside when it was read; one that could not be read, or not be kept aside, is left as it
    // is: for the rest of the run the values live in memory only and Save() writes nothing.
    static void Save();

    // Test-only: forgets the in-memory copy, as a new run of the program would.
    static void ForgetForTests();
};

}  // namespace Platform
