#pragma once
// What the settings screen's two cloud buttons set going, without the screen: write the
// current game, upload, download, check the download and apply it. The screen shows the
// popups; this keeps the promise it relies on, one answer per button press, also when the
// cloud save is not set up, and never lets a damaged download near the progress files.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/GameServiceSDKAdapter.h"
#include "state/DataManager.h"
#include "state/SavedChatData.h"

namespace Corvane::Utility {

class CloudSaveFlow : public IDataServerCallbackListener {
public:
    using ResponseData = Tessaly::API::UserGameData::ResponseData;
    using Finished = std::function<void(const ResponseData&)>;

    explicit CloudSaveFlow(GameServiceSDKAdapter& adapter) : _adapter(adapter) {}

    // A request is under way; Start* refuse (return false) until its answer has been handed on.
    bool Busy() const { return static_cast<bool>(_finished); }

    // Writes the autosave and the chat log (route -1), then uploads the progress files.
    // `finished` runs exactly once: with the service's answer, or with INTERNAL_ERROR and the
    // reason when the cloud save is not set up (then before StartSave returns).
    bool StartSave(const std::vector<Data::SavedChatData>& chatLog, Finished finished);
    // Downloads the progress files; nothing is written locally. A SUCCESS whose GameData is
    // not the progress files' JSON form is handed on as RESPONSE_ERROR with the reason.
    bool StartLoad(Finished finished);

    // The files of the last successful load are waiting to be applied.
    bool HasDownload() const { return _download.has_value(); }
    // Writes them all, or none when one is not a save file; returns the reason in that case.
    std::optional<std::string> ApplyDownload();

    void OnSaveComplete(const ResponseData& responseData) override;
    void OnLoadComplete(const ResponseData& responseData) override;

private:
    template <class Start>
    bool Begin(Finished finished, Start start);
    void Finish(const ResponseData& responseData);

    GameServiceSDKAdapter& _adapter;
    Finished _finished;
    std::optional<DataManager::GameDataContainer> _download;
};

}  // namespace Corvane::Utility
