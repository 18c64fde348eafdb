/*
 * Carries one save or load from credentials to answer. Save and Load build the whole request
 * record, store the callback and post the JSON through Send; the completion turns the HTTP outcome
 * into a ResponseData and runs the callback. An account has to be set before Save or Load, because
 * it is copied into the record at that point.
 */
#include "services/UserGameDataContainer.h"

#include "platform/device/Device.h"
#include "services/WireFormat.h"

namespace Tessaly::API::UserGameData {
namespace {

DeviceInfo CurrentDevice() {
    return DeviceInfo{Platform::Device::Model(), Platform::Device::Name(),
                      Platform::Device::OperatingSystem()};
}

std::string StatusText(long status) {
    return "HTTP " + std::to_string(status);
}

}  // namespace

std::shared_ptr<UserGameDataContainer> UserGameDataContainer::Create(Platform::HttpClient& http,
                                                                     ApiConfig config) {
    // The constructor is private, so std::make_shared cannot reach it. Going through Create
    // ensures that a shared owner exists, which shared_from_this in Send depends on.
    return std::shared_ptr<UserGameDataContainer>(
        new UserGameDataContainer(http, std::move(config)));
}

// The addresses are taken from _config, not from the moved-from parameter; this works because
// _config is declared before them.
UserGameDataContainer::UserGameDataContainer(Platform::HttpClient& http, ApiConfig config)
    : _http(http),
      _config(std::move(config)),
      _saveUrl(_config.SaveUrl()),
      _loadUrl(_config.LoadUrl()) {}

void UserGameDataContainer::SetAccount(std::string email, std::string password) {
    _email = std::move(email);
    _password = std::move(password);
}

// Fills the fields both request records share and leaves GameData to Save. The configured
// ENCRYPTION_KEY is decrypted with PASSWORD, and the result then encrypts the service id into Key.
template <class Request>
Request UserGameDataContainer::Credentials() const {
    // The service password lives only here, for the time it takes to make this one key.
    const std::string servicePassword =
        _encryption.Decrypt(_config.ENCRYPTION_KEY, _config.PASSWORD);
    Request request;
    request.GameServiceId = _config.GAME_SERVICE_ID;
    request.AppUUID = Platform::Device::Identifier();
    request.Email = _email;
    request.Password = _password;
    request.Key = _encryption.Encrypt(_config.GAME_SERVICE_ID, servicePassword);
    request.KeyID = ApiConfig::ENCRYPTION_KEY_ID;
    request.DeviceInfo = CurrentDevice();
    return request;
}

void UserGameDataContainer::Save(const std::string& gameData, Callback callback) {
    // Credentials can throw, so it runs before the callback is stored or anything is sent.
    auto request = Credentials<RequestSaveData>();
    request.GameData = gameData;
    _callback = std::move(callback);
    Send(_saveUrl, WireFormat::ToJson(request));
}

void UserGameDataContainer::Load(Callback callback) {
    const auto request = Credentials<RequestLoadData>();
    _callback = std::move(callback);
    Send(_loadUrl, WireFormat::ToJson(request));
}

void UserGameDataContainer::Send(const std::string& url, std::string json) {
    Platform::HttpRequest request = Platform::HttpRequest::PostJson(url, std::move(json));
    request.maxResponseBytes = ApiConfig::MaxAnswerBytes;
    request.connectTimeout = _config.connectTimeout;
    request.totalTimeout = _config.totalTimeout;
    request.extraCaFile = _config.caFile;
    // The completion holds the container, which therefore lives until its callback has run.
    _request = _http.Send(std::move(request),
                          [self = shared_from_this()](const Platform::HttpResponse& response) {
                              self->DoOnRequestCompleted(response);
                          });
}

// The order of the tests decides the code: an exchange without an answer has no status to judge,
// and 400 and above is sorted out before the test for exactly 200. So 404 gives HTTP_ERROR with
// "HTTP 404", 204 gives RESPONSE_ERROR with "HTTP 204", and 200 goes on to the body.
ResponseData UserGameDataContainer::AnswerFor(bool inFlight,
                                              const Platform::HttpResponse& response) {
    if (!inFlight) return MakeResponse(ResultCode::INTERNAL_ERROR, "INTERNAL_ERROR");
    if (!response.Answered()) return MakeResponse(ResultCode::NETWORK_ERROR, response.error);
    if (response.status >= 400) {
        return MakeResponse(ResultCode::HTTP_ERROR, StatusText(response.status));
    }
    if (response.status != RESPONSE_RESULT_OK) {
        return MakeResponse(ResultCode::RESPONSE_ERROR, StatusText(response.status));
    }
    // A readable answer is passed on unchanged, so HTTP 200 can still carry a failing ResultCode
    // from the service.
    if (std::optional<ResponseData> parsed = WireFormat::ParseResponseData(response.body)) {
        return *parsed;
    }
    return MakeResponse(ResultCode::RESPONSE_ERROR, "the answer is not a cloud-save answer");
}

void UserGameDataContainer::DoOnRequestCompleted(const Platform::HttpResponse& response) {
    const ResponseData answer = AnswerFor(_request.has_value(), response);
    // A moved-from std::function has an unspecified value, so the member is also set to nullptr;
    // the callback then cannot run a second time, and what it captured is released when this
    // method ends.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(answer);
    _request.reset();
}

}  // namespace Tessaly::API::UserGameData
