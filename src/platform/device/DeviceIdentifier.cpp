// Device::Identifier: kept in the data directory so it survives restarts; made afresh when the
// file is missing or holds something else than an identifier, and for one run only when the
// file cannot be read.
#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/Log.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Sha256.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/Device.h"

namespace Platform {
namespace {

constexpr const char* IdentifierFileName = "device-id";

std::optional<std::string>& Cached() {
    static std::optional<std::string> identifier;
    return identifier;
}

bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// The stored identifier, or nullopt when there is none or the file holds something else.
// A read that fails is a FileError: the file may be fine.
std::optional<std::string> ReadStored(const std::filesystem::path& file) {
    constexpr std::size_t Longest = 4096;  // an identifier and blanks; anything longer is not
    std::error_code error;
    if (std::filesystem::file_size(file, error) > Longest && !error) return std::nullopt;
    const auto bytes = AtomicFile::Read(file, Longest);
    if (!bytes) return std::nullopt;
    std::string text = ToText(*bytes);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (IsIdentifier(text)) return text;
    return std::nullopt;
}

void Store(const std::string& identifier) {
    try {
        AtomicFile::Replace(DataDirectory::Ensure() / IdentifierFileName, View(identifier + "\n"));
    } catch (const std::exception& error) {
        // The game still runs; the identifier then lasts for this run only.
        Log::Warning(error.what());
    }
}

}  // namespace

std::string Device::Identifier() {
    if (Cached()) return *Cached();
    const std::filesystem::path file = DataDirectory::Path() / IdentifierFileName;
    std::optional<std::string> identifier;
    bool keep = true;
    try {
        identifier = ReadStored(file);
    } catch (const std::exception& error) {
        // The stored one may be fine; writing over it would untrust every preference.
        Log::Warning(std::string(error.what()) + "; a device identifier for this run only");
        keep = false;
    }
    if (!identifier) {
        identifier = ToHex(SecureRandom::Generate(16));
        if (keep) Store(*identifier);
    }
    Cached() = identifier;
    return *identifier;
}

void Device::ForgetIdentifierForTests() {
    Cached().reset();
}

}  // namespace Platform
