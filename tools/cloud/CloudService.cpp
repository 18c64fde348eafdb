/*
 * Turns a request body into an answer with a result code, without knowing about HTTP or the
 * database behind the store. Save and Load share one path: parse the body, run Authenticate, then
 * call the store and translate a StoreError into SERVER_ERROR. Save also checks the progress
 * itself before it may replace what is stored. The key that requests must present is computed
 * once, at construction, and only compared afterwards.
 */
#include "CloudService.h"

#include <openssl/crypto.h>

#include <chrono>
#include <ctime>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "services/Encryption.h"
#include "services/GameDataJson.h"
#include "services/WireFormat.h"

namespace LanternfallCloud {
namespace {

using Tessaly::API::UserGameData::MakeResponse;
using Tessaly::API::UserGameData::ResultCode;
using Tessaly::API::UserGameData::WireFormat;

// Counted in bytes, as std::string::size does: 128 is accepted, 129 refused.
constexpr std::size_t MaxAppUuidLength = 128;

std::int64_t SystemMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compared in constant time, so that a forged key cannot be found byte by byte.
bool SameKey(const std::string& a, const std::string& b) {
    // The sizes must be compared first: CRYPTO_memcmp reads a.size() bytes from both buffers and
    // would run past the end of a shorter b.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool HasAnyFile(const Corvane::Utility::DataManager::GameDataContainer& container) {
    return container.autoSavedData || container.chapterInitialData || container.collectibleItemData;
}

}  // namespace

// Members are initialised in the order the class declares them, so _credentials must stay declared
// before _expectedKey, which reads the member because the parameter has been moved from. An empty
// clock falls back to the system time.
CloudService::CloudService(GameDataStore& store, ServiceCredentials credentials, Clock clock)
    : _store(store),
      _credentials(std::move(credentials)),
      _expectedKey(Tessaly::Library::Encryption().Encrypt(_credentials.gameServiceId,
                                                          _credentials.servicePassword)),
      _clock(clock ? std::move(clock) : Clock(SystemMillis)) {}

// The first check that fails decides the result code, and refusal is written only when this
// returns false. It is a template so that save and load requests, which are different types, go
// through the same checks.
template <class Request>
bool CloudService::Authenticate(const Request& request, ResponseData& refusal) const {
    if (request.GameServiceId != _credentials.gameServiceId) {
        refusal = MakeResponse(ResultCode::InvalidGameServiceID, "unknown GameServiceId");
    } else if (request.KeyID != _credentials.keyId) {
        refusal = MakeResponse(ResultCode::InvalidGameServiceAuthID, "unknown KeyID");
    } else if (!SameKey(request.Key, _expectedKey)) {
        refusal = MakeResponse(ResultCode::InvalidGameServiceAuth, "the Key does not match");
    } else if (!request.Email.empty() || !request.Password.empty()) {
        refusal = MakeResponse(ResultCode::InvalidAccount, "this service keeps no accounts");
    } else if (request.AppUUID.empty() || request.AppUUID.size() > MaxAppUuidLength) {
        refusal = MakeResponse(ResultCode::RequestInvalid, "AppUUID must be 1 to 128 characters");
    } else {
        return true;
    }
    return false;
}

CloudService::ResponseData CloudService::Save(const std::string& body) {
    const auto request = WireFormat::ParseRequestSaveData(body);
    if (!request) return MakeResponse(ResultCode::RequestInvalid, "not a save request");
    ResponseData refusal;
    if (!Authenticate(*request, refusal)) return refusal;
    if (request->GameData.empty()) return MakeResponse(ResultCode::EmptyGameData, "no GameData");
    // The parsed container serves only this check and is then dropped; the store receives the
    // GameData text as the client sent it.
    try {
        // An upload with no file at all would only replace a backup with nothing.
        if (!HasAnyFile(Corvane::Utility::GameDataJson::Read(request->GameData))) {
            return MakeResponse(ResultCode::EmptyGameData, "GameData holds no save file");
        }
    } catch (const Platform::DataError&) {
        return MakeResponse(ResultCode::RequestInvalid, "GameData is not a set of save files");
    }
    try {
        // One reading of the clock serves both the stored row and the message, so the two times
        // agree.
        const std::int64_t now = _clock();
        _store.Save(request->GameServiceId, request->AppUUID, request->GameData, now);
        return MakeResponse(ResultCode::SUCCESS, "saved at " + FormatTime(now));
    } catch (const StoreError& error) {
        // The store's own message goes to the log, while the client gets a general one.
        Platform::Log::Error(error.what());
        return MakeResponse(ResultCode::SERVER_ERROR, "the progress could not be stored");
    }
}

CloudService::ResponseData CloudService::Load(const std::string& body) {
    const auto request = WireFormat::ParseRequestLoadData(body);
    if (!request) return MakeResponse(ResultCode::RequestInvalid, "not a load request");
    ResponseData refusal;
    if (!Authenticate(*request, refusal)) return refusal;
    try {
        const std::optional<StoredGameData> stored =
            _store.Load(request->GameServiceId, request->AppUUID);
        if (!stored)
            return MakeResponse(ResultCode::EmptyGameData, "nothing saved for this device");
        ResponseData answer =
            MakeResponse(ResultCode::SUCCESS, "saved at " + FormatTime(stored->savedAtMillis));
        answer.GameData = stored->gameData;
        return answer;
    } catch (const StoreError& error) {
        Platform::Log::Error(error.what());
        return MakeResponse(ResultCode::SERVER_ERROR, "the progress could not be read");
    }
}

// Splits the value into whole seconds and a remainder padded to three digits: 1042 gives second 1
// and remainder 42, so "1970-01-01T00:00:01.042Z".
std::string CloudService::FormatTime(std::int64_t millis) {
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03dZ", text, static_cast<int>(millis % 1000));
    return full;
}

}  // namespace LanternfallCloud
