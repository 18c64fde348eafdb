#pragma once
// How the story state reads the save store. A value of the right form but another kind than
// its key holds (a text where a number belongs, from another program or an edit by hand)
// reads as the key's default, with a warning, so that one odd value cannot stop the game at
// every start. A file that is not a save file at all still raises SaveFormatError, for the
// start-up conversion to keep it aside; the disk's own failures still reach the caller.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/SaveFormatError.h"
#include "platform/storage/SaveStore.h"

namespace Corvane::Utility::StoredValues {

// Logs a warning about an odd stored value, once per distinct message for the life of the
// process: some values are read at every use.
void WarnOnce(const std::string& message);
// Test-only: warn again about values already reported.
void ForgetWarningsForTests();

template <class T, class Load>
T OrDefault(T defaultValue, Load load) {
    try {
        return load();
    } catch (const Platform::SaveFormatError&) {
        throw;
    } catch (const Platform::DataError& error) {
        WarnOnce(std::string(error.what()) + "; it reads as its default");
        return defaultValue;
    }
}

inline std::int32_t LoadInt32(std::string_view key, std::string_view file,
                              std::int32_t defaultValue) {
    return OrDefault(defaultValue,
                     [&] { return Platform::SaveStore::LoadInt32(key, file, defaultValue); });
}

inline float LoadSingle(std::string_view key, std::string_view file, float defaultValue) {
    return OrDefault(defaultValue,
                     [&] { return Platform::SaveStore::LoadSingle(key, file, defaultValue); });
}

inline bool LoadBoolean(std::string_view key, std::string_view file, bool defaultValue) {
    return OrDefault(defaultValue,
                     [&] { return Platform::SaveStore::LoadBoolean(key, file, defaultValue); });
}

inline std::string LoadString(std::string_view key, std::string_view file,
                              const std::string& defaultValue) {
    return OrDefault(defaultValue,
                     [&] { return Platform::SaveStore::LoadString(key, file, defaultValue); });
}

template <class T>
std::optional<std::vector<T>> LoadList(std::string_view key, std::string_view file,
                                       const std::optional<std::vector<T>>& defaultValue) {
    return OrDefault(defaultValue,
                     [&] { return Platform::SaveStore::LoadList<T>(key, file, defaultValue); });
}

}  // namespace Corvane::Utility::StoredValues
