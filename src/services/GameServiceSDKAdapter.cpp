/*
 * Starts the upload and download of the progress data. Each call builds a new container from newly
 * loaded settings and passes it a callback that forwards the answer to the listener.
 */
#include "services/GameServiceSDKAdapter.h"

#include "services/GameDataJson.h"
#include "services/UserGameDataContainer.h"
#include "state/DataManager.h"

namespace Corvane::Utility {

using Tessaly::API::UserGameData::ApiConfig;
using Tessaly::API::UserGameData::ResponseData;
using Tessaly::API::UserGameData::UserGameDataContainer;

void GameServiceSDKAdapter::SaveGameDataToServer(IDataServerCallbackListener& sender) {
    auto container = UserGameDataContainer::Create(_http, ApiConfig::Load());
    const std::string gameData = GameDataJson::Write(DataManager::GenerateUploadSaveData());
    // The local pointer ends with this function; the pending request holds its own share of the
    // container. The listener is only referenced.
    container->Save(gameData,
                    [&sender](const ResponseData& response) { sender.OnSaveComplete(response); });
}

void GameServiceSDKAdapter::LoadGameDataFromServer(IDataServerCallbackListener& sender) {
    auto container = UserGameDataContainer::Create(_http, ApiConfig::Load());
    container->Load([&sender](const ResponseData& response) { sender.OnLoadComplete(response); });
}

}  // namespace Corvane::Utility
