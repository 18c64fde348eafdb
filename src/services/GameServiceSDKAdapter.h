#pragma once
// The cloud save as the game uses it: upload the three progress files, fetch them back. Each
// call makes its own request (a second call while one is in flight runs independently); the
// adapter keeps nothing between calls. The listener hears exactly once per call that sent a
// request and must stay alive until then.
#include "platform/net/HttpClient.h"
#include "services/IDataServerCallbackListener.h"
#include "services/IPluginAdapter.h"

namespace Corvane::Utility {

class GameServiceSDKAdapter : public IPluginAdapter {
public:
    explicit GameServiceSDKAdapter(Platform::HttpClient& http) : _http(http) {}

    void Initialize() override {}

    // Both throw before sending anything when the cloud save is not set up
    // (Tessaly::API::UserGameData::CloudConfigurationError) or its stored service password
    // does not decrypt (Platform::CryptoError); the listener is then not called.
    void SaveGameDataToServer(IDataServerCallbackListener& sender);
    void LoadGameDataFromServer(IDataServerCallbackListener& sender);

private:
    Platform::HttpClient& _http;
};

}  // namespace Corvane::Utility
