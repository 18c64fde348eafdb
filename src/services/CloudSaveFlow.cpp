/*
 * Runs one cloud request at a time and hands its answer to the caller's callback. StartSave and
 * StartLoad go through Begin, which stores the callback and calls the adapter; the answer returns
 * through OnSaveComplete or OnLoadComplete and leaves through Finish. A stored _finished marks a
 * request as under way, and a readable download waits in _download for ApplyDownload.
 */
#include "services/CloudSaveFlow.h"

#include "platform/core/Errors.h"
#include "platform/crypto/CryptoError.h"
#include "services/ApiConfig.h"
#include "services/GameDataJson.h"

namespace Corvane::Utility {

using Tessaly::API::UserGameData::CloudConfigurationError;
using Tessaly::API::UserGameData::MakeResponse;
using Tessaly::API::UserGameData::ResultCode;

template <class Start>
bool CloudSaveFlow::Begin(Finished finished, Start start) {
    // An empty callback is refused because Busy could not tell it from no request.
    if (Busy() || !finished) return false;
    // Stored before the start, so an answer that arrives during start() already finds it.
    _finished = std::move(finished);
    try {
        start();
    } catch (const CloudConfigurationError& error) {
        Finish(MakeResponse(ResultCode::INTERNAL_ERROR, error.what()));
    } catch (const Platform::CryptoError&) {
        Finish(MakeResponse(ResultCode::INTERNAL_ERROR,
                            "the cloud save's stored service password does not decrypt with "
                            "cloud_password"));
    }
    return true;
}

bool CloudSaveFlow::StartSave(const std::vector<Data::SavedChatData>& chatLog, Finished finished) {
    // Begin checks this again, but the check must also come first here, or a refused save would
    // still write the local files.
    if (Busy() || !finished) return false;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    DataManager::SaveChatData(chatLog, -1);
    return Begin(std::move(finished), [this] { _adapter.SaveGameDataToServer(*this); });
}

bool CloudSaveFlow::StartLoad(Finished finished) {
    // Drops an earlier download, so that HasDownload cannot offer old files after a failed load.
    _download.reset();
    return Begin(std::move(finished), [this] { _adapter.LoadGameDataFromServer(*this); });
}

void CloudSaveFlow::OnSaveComplete(const ResponseData& responseData) {
    Finish(responseData);
}

void CloudSaveFlow::OnLoadComplete(const ResponseData& responseData) {
    if (responseData.ResultCode != static_cast<std::int32_t>(ResultCode::SUCCESS)) {
        Finish(responseData);
        return;
    }
    try {
        // If reading throws, nothing is assigned and no download is left waiting.
        _download = GameDataJson::Read(responseData.GameData);
    } catch (const Platform::DataError& error) {
        Finish(MakeResponse(ResultCode::RESPONSE_ERROR, error.what()));
        return;
    }
    Finish(responseData);
}

void CloudSaveFlow::Finish(const ResponseData& responseData) {
    // The callback is taken out and the member cleared before the call, so Busy is already false
    // and the callback may start the next request. The explicit nullptr is needed because a
    // moved-from std::function need not be empty.
    Finished finished = std::move(_finished);
    _finished = nullptr;
    if (finished) finished(responseData);
}

std::optional<std::string> CloudSaveFlow::ApplyDownload() {
    if (!_download) return std::string("no downloaded progress to apply");
    // Taken out before writing, so each download is applied at most once; after an error a new
    // load is needed.
    const DataManager::GameDataContainer download = std::move(*_download);
    _download.reset();
    try {
        DataManager::ApplyDownloadedSaveData(download);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

}  // namespace Corvane::Utility
