#pragma once
// What the cloud-save tests share: the cloud settings in the environment, a listener that
// records every answer, a little progress written through DataManager, and a snapshot of the
// progress files to show that a failed exchange left them as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/SaveStore.h"
#include "services/Encryption.h"
#include "services/IDataServerCallbackListener.h"
#include "state/DataManager.h"
#include "support/HttpClientWait.h"

namespace Platform::Testing {

using Tessaly::API::UserGameData::ResponseData;

struct CloudCredentials {
    std::string gameServiceId = "6d0f4b8e-2a1c-4f3e-9b7d-5c8a1e2f3d40";
    std::string servicePassword = "a-service-password-of-32-chars!!";
    std::string passPhrase = "tenletters";

    std::string EncryptionKey() const {
        return Tessaly::Library::Encryption().Encrypt(servicePassword, passPhrase);
    }
};

inline constexpr const char* CloudVariables[] = {"LANTERNFALL_CLOUD_URL",
                                                 "LANTERNFALL_CLOUD_GAME_SERVICE_ID",
                                                 "LANTERNFALL_CLOUD_ENCRYPTION_KEY",
                                                 "LANTERNFALL_CLOUD_PASSWORD",
                                                 "LANTERNFALL_CLOUD_CA_FILE",
                                                 "LANTERNFALL_CLOUD_TIMEOUT_SECONDS"};

inline void ClearCloudEnvironment() {
    for (const char* v : CloudVariables) unsetenv(v);
}

inline void SetCloudEnvironment(const std::string& url, const CloudCredentials& c) {
    setenv("LANTERNFALL_CLOUD_URL", url.c_str(), 1);
    setenv("LANTERNFALL_CLOUD_GAME_SERVICE_ID", c.gameServiceId.c_str(), 1);
    setenv("LANTERNFALL_CLOUD_ENCRYPTION_KEY", c.EncryptionKey().c_str(), 1);
    setenv("LANTERNFALL_CLOUD_PASSWORD", c.passPhrase.c_str(), 1);
}

class RecordingCloudListener : public Corvane::Utility::IDataServerCallbackListener {
public:
    struct Call {
        std::string kind;  // "save" or "load"
        ResponseData response;
    };
    std::vector<Call> calls;

    void OnSaveComplete(const ResponseData& r) override { calls.push_back({"save", r}); }
    void OnLoadComplete(const ResponseData& r) override { calls.push_back({"load", r}); }
};

// Polls until `count` answers arrived, then a little longer, so that a second answer to the
// same request would be seen.
inline bool AwaitCalls(Platform::HttpClient& http, const RecordingCloudListener& listener,
                       std::size_t count) {
    const bool arrived =
        Platform::Testing::PollUntil(http, [&] { return listener.calls.size() >= count; });
    for (int i = 0; i < 20; ++i) http.Poll();
    return arrived;
}

inline const std::vector<std::string>& ProgressFiles() {
    static const std::vector<std::string> files = {
        Corvane::Utility::DataManager::AutoSavedGameDataFile,
        Corvane::Utility::DataManager::OnChapterStartGameDataFile,
        Corvane::Utility::DataManager::CollectableItemDataFile,
        Corvane::Utility::DataManager::SettingFile,
        Corvane::Utility::DataManager::PlayerDataFile,
    };
    return files;
}

// Each save file's raw bytes, or nullopt when it does not exist.
using ProgressSnapshot = std::map<std::string, std::optional<Platform::Bytes>>;

inline ProgressSnapshot SnapshotProgress() {
    ProgressSnapshot snapshot;
    for (const std::string& file : ProgressFiles()) {
        snapshot[file] = Platform::SaveStore::FileExists(file)
                             ? std::optional(Platform::SaveStore::LoadRawBytes(file))
                             : std::nullopt;
    }
    return snapshot;
}

// A game in progress: chapter 2, a route, characters with statistics, unlocks, a chat log.
inline void WriteSomeProgress() {
    using Corvane::Utility::DataManager;
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    DataManager::Id = 20000345;
    DataManager::Route = 4002;
    DataManager::SetCharacterStat(1, 42);
    DataManager::SetCharacterState(2, true);
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    DataManager::SaveGameData(DataManager::SaveType::OnChapterStart);
    DataManager::SaveChatData(
        std::vector<Corvane::Data::SavedChatData>{{20000100, true}, {20000100, false}}, -1);
    DataManager::SetAchievementState(3, true);
    DataManager::SetHistoryState(7, true);
    DataManager::SetEventContains(123);
    DataManager::SetChatAppearingSpeed(2.5f);
}

}  // namespace Platform::Testing
