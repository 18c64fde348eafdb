#pragma once
// What the service does behind its two endpoints, apart from HTTP: it checks that a request
// comes from the game it serves (GameServiceId, KeyID and the Key made from the game's id
// under the service password), keeps the latest progress of each device and hands it back.
// Every outcome is an answer with a result code; nothing a client sends can make it throw.
#include <cstdint>
#include <functional>
#include <string>

#include "GameDataStore.h"
#include "services/WireRecords.h"

namespace LanternfallCloud {

struct ServiceCredentials {
    std::string gameServiceId;
    std::string servicePassword;
    std::int32_t keyId = 9;
};

class CloudService {
public:
    using ResponseData = Tessaly::API::UserGameData::ResponseData;
    using Clock = std::function<std::int64_t()>;  // milliseconds since 1970 UTC

    CloudService(GameDataStore& store, ServiceCredentials credentials, Clock clock = {});

    ResponseData Save(const std::string& body);
    ResponseData Load(const std::string& body);

    // "2026-12-24T13:06:21.042Z".
    static std::string FormatTime(std::int64_t millis);

private:
    template <class Request>
    bool Authenticate(const Request& request, ResponseData& refusal) const;

    GameDataStore& _store;
    ServiceCredentials _credentials;
    std::string _expectedKey;
    Clock _clock;
};

}  // namespace LanternfallCloud
