#pragma once
// One cloud-save request: builds the request record with its proof key, posts it as JSON on
// the game's HTTP client and turns whatever comes back into one ResponseData for its callback.
// A container serves one request and keeps itself alive until the callback has run.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "services/ApiConfig.h"
#include "services/Encryption.h"
#include "services/WireRecords.h"

namespace Tessaly::API::UserGameData {

class UserGameDataContainer : public std::enable_shared_from_this<UserGameDataContainer> {
public:
    static constexpr long RESPONSE_RESULT_OK = 200;
    using Callback = std::function<void(const ResponseData&)>;

    static std::shared_ptr<UserGameDataContainer> Create(Platform::HttpClient& http,
                                                         ApiConfig config);

    // Both throw Platform::CryptoError before sending anything when the stored service password
    // does not decrypt with the pass phrase (the settings are wrong); the callback is then
    // never called. Otherwise it is called exactly once, on the main thread.
    void Save(const std::string& gameData, Callback callback);
    void Load(Callback callback);
    void SetAccount(std::string email, std::string password);

    // The answer a finished HTTP exchange stands for, by the completion rules in their order;
    // `inFlight` says whether a request of this container was waiting for it.
    static ResponseData AnswerFor(bool inFlight, const Platform::HttpResponse& response);

private:
    UserGameDataContainer(Platform::HttpClient& http, ApiConfig config);
    template <class Request>
    Request Credentials() const;
    void Send(const std::string& url, std::string json);
    void DoOnRequestCompleted(const Platform::HttpResponse& response);

    Platform::HttpClient& _http;
    ApiConfig _config;
    Library::Encryption _encryption;
    std::optional<Platform::HttpClient::RequestId> _request;
    Callback _callback;
    std::string _email;
    std::string _password;
    std::string _saveUrl;
    std::string _loadUrl;
};

}  // namespace Tessaly::API::UserGameData
