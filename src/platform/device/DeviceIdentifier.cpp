// Device::Identifier: kept in the data directory so it survives restarts; made afresh when the
// file is missing or holds something else than an identifier.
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

std::optional<std::string> ReadStored(const std::filesystem::path& file) {
    try {
        const auto bytes = AtomicFile::Read(file);
        if (!bytes) return std::nullopt;
        std::string text = ToText(*bytes);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        if (IsIdentifier(text)) return text;
    } catch (const std::exception& error) {
        Log::Warning(error.what());
    }
    return std::nullopt;
}

}  // namespace

std::string Device::Identifier() {
    if (Cached()) return *Cached();
    const std::filesystem::path file = DataDirectory::Path() / IdentifierFileName;
    std::optional<std::string> identifier = ReadStored(file);
    if (!identifier) {
        identifier = ToHex(SecureRandom::Generate(16));
        try {
            AtomicFile::Replace(DataDirectory::Ensure() / IdentifierFileName,
                                View(*identifier + "\n"));
        } catch (const std::exception& error) {
            // The game still runs; the identifier then lasts for this run only.
            Log::Warning(error.what());
        }
    }
    Cached() = identifier;
    return *identifier;
}

void Device::ForgetIdentifierForTesting() {
    Cached().reset();
}

}  // namespace Platform
