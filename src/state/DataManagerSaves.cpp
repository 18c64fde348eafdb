// DataManager: whole game states, chat logs, the cloud exchange and the conversion of save
// files to the plain form.
#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/crypto/CryptoError.h"
#include "platform/storage/LegacySaveCipher.h"
#include "platform/storage/SaveBatch.h"
#include "platform/storage/SaveDocument.h"
#include "platform/storage/SaveFormatError.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreSettings.h"
#include "state/DataManager.h"
#include "state/SaveKeys.h"
#include "state/StoredValues.h"
#include "tables/Table.h"
#include "tables/TagManager.h"

namespace Corvane::Utility {
namespace {

using Platform::SaveStore;
using PR = TagManager::Table::PR;

const char* GameStateFile(DataManager::SaveType type, const char* parameter) {
    switch (type) {
        case DataManager::SaveType::AutoSave:
            return DataManager::AutoSavedGameDataFile;
        case DataManager::SaveType::OnChapterStart:
            return DataManager::OnChapterStartGameDataFile;
    }
    throw Platform::ArgumentOutOfRange(
        std::string("Specified argument was out of the range of valid values. (Parameter '") +
        parameter + "')");
}

std::string ChatLogFile(std::int32_t routeId) {
    return routeId == -1 ? std::string(DataManager::AutoSavedGameDataFile)
                         : "ChatData" + std::to_string(routeId) + ".bytes";
}

// The version a chat log must carry to be shown: the whole-number part of the table version.
std::int32_t ChatLogVersion() {
    return static_cast<std::int32_t>(std::floor(PR::TableVersion));
}

bool HasCurrentChatLogVersion(const std::string& file) {
    return SaveStore::TypeOf(SaveKeys::ChatDataListVersion, file) ==
               Platform::SaveValueType::Int32 &&
           StoredValues::LoadInt32(SaveKeys::ChatDataListVersion, file, 0) == ChatLogVersion();
}

// Keeps an unreadable file's bytes under a new name, so that the game can start from defaults
// without destroying what the player had.
void SetAsideUnreadable(const std::string& file, const char* reason) {
    try {
        const std::string keptAs = SaveStore::SetAside(file);
        Platform::Log::Warning(file + " could not be read (" + reason + "); kept as " + keptAs +
                               ", defaults apply");
    } catch (const std::exception& error) {
        Platform::Log::Error(file +
                             " could not be read and could not be set aside: " + error.what());
    }
}

std::optional<Platform::Bytes> RawBytesIfPresent(const char* file) {
    if (!SaveStore::FileExists(file)) return std::nullopt;
    return SaveStore::LoadRawBytes(file);
}

bool HasBytes(const std::optional<Platform::Bytes>& bytes) {
    return bytes && !bytes->empty();
}

// A downloaded file in the plain form: as it came, or decrypted when it is a backup that an
// older release uploaded in the legacy form. SaveFormatError when it is neither.
Platform::Bytes PlainFormOf(const Platform::Bytes& bytes, const char* file) {
    std::string plainError;
    try {
        Platform::SaveDocument::Parse(bytes, file);
        return bytes;
    } catch (const Platform::SaveFormatError& error) {
        plainError = error.what();
    }
    try {
        Platform::Bytes plain = Platform::LegacySaveCipher::Decrypt(
            bytes, Platform::StoreSettings::LegacySavePassword());
        // A wrong key passes the padding check now and then; what it gives is no save.
        Platform::SaveDocument::Parse(plain, file);
        return plain;
    } catch (const Platform::CryptoError&) {
    } catch (const Platform::SaveFormatError&) {
    }
    throw Platform::SaveFormatError(plainError + ", nor in the legacy encrypted form");
}

}  // namespace

std::vector<Data::CharacterData> DataManager::FittedToTable(std::vector<Data::CharacterData> list) {
    // A list saved before characters were added to the table gets default entries for them, so
    // that their numbers are valid.
    const std::size_t count = Table::Character.Count();
    if (list.size() < count) list.resize(count);
    return list;
}

void DataManager::LoadGameData(SaveType fileTypeToLoad) {
    const char* file = GameStateFile(fileTypeToLoad, "fileTypeToLoad");
    if (fileTypeToLoad == SaveType::OnChapterStart) {
        std::optional<std::vector<Data::CharacterData>> stored =
            StoredValues::LoadList<Data::CharacterData>(SaveKeys::CharactersData, file,
                                                        _characterData);
        // A stored null would leave no list at all; the list in hand is the better answer.
        if (stored) _characterData = FittedToTable(std::move(*stored));
        return;
    }
    Id = StoredValues::LoadInt32(SaveKeys::ChatID, file, PR::DefaultChatDataID);
    if (Id == 0) {
        std::vector<Data::SavedChatData> log;
        LoadChatData(log, -1);
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (it->id != 0) {
                Id = it->id;
                break;
            }
        }
    }
    Route = StoredValues::LoadInt32(SaveKeys::RouteId, file, PR::DefaultRouteID);
    std::optional<std::vector<Data::CharacterData>> stored;
    if (SaveStore::KeyExists(SaveKeys::CharactersData, file)) {
        stored = StoredValues::LoadList<Data::CharacterData>(SaveKeys::CharactersData, file,
                                                             std::nullopt);
    }
    _characterData = FittedToTable(stored.value_or(std::vector<Data::CharacterData>{}));
}

void DataManager::SaveGameData(SaveType saveType) {
    const char* file = GameStateFile(saveType, "saveType");
    // One write: a kill in between must not leave a chat id beside another save's route.
    Platform::SaveBatch batch(file);
    batch.SaveInt32(SaveKeys::ChatID, Id);
    batch.SaveInt32(SaveKeys::RouteId, Route);
    if (_characterData) {
        batch.SaveList(SaveKeys::CharactersData, *_characterData);
    } else {
        batch.SaveNull(SaveKeys::CharactersData);
    }
    batch.Commit();
}

void DataManager::LoadChatData(std::vector<Data::SavedChatData>& chatDataList,
                               std::int32_t routeId) {
    const std::string file = ChatLogFile(routeId);
    chatDataList.clear();
    if (!SaveStore::FileExists(file)) return;
    SaveTargetFileWithoutEncryption(file);
    if (StoredValues::LoadInt32(SaveKeys::ChatDataListVersion, file, 0) != ChatLogVersion()) return;
    chatDataList =
        StoredValues::LoadList<Data::SavedChatData>(SaveKeys::ChatDataList, file, std::nullopt)
            .value_or(std::vector<Data::SavedChatData>{});
    if (routeId != -1) return;
    // The node at Id is shown again when play resumes; its lines are appended anew then.
    while (!chatDataList.empty() && chatDataList.back().id == Id) chatDataList.pop_back();
}

void DataManager::SaveChatData(const std::optional<std::vector<Data::SavedChatData>>& chatDataList,
                               std::int32_t routeId) {
    const std::string file = ChatLogFile(routeId);
    // Route logs are not converted at start-up; one an older version left in the legacy form
    // (or a damaged one) would otherwise refuse this write and stop the route being filed.
    SaveTargetFileWithoutEncryption(file);
    Platform::SaveBatch batch(file);
    if (chatDataList) {
        batch.SaveList(SaveKeys::ChatDataList, *chatDataList);
    } else {
        batch.SaveNull(SaveKeys::ChatDataList);
    }
    // A file from another release may carry another version's mark, which would hide the list
    // just written at every load; the list is this game's own now, so the mark goes with it.
    if (SaveStore::KeyExists(SaveKeys::ChatDataListVersion, file) &&
        !HasCurrentChatLogVersion(file)) {
        batch.DeleteKey(SaveKeys::ChatDataListVersion);
    }
    batch.Commit();
}

DataManager::GameDataContainer DataManager::GenerateUploadSaveData() {
    GameDataContainer container;
    container.autoSavedData = RawBytesIfPresent(AutoSavedGameDataFile);
    container.chapterInitialData = RawBytesIfPresent(OnChapterStartGameDataFile);
    container.collectibleItemData = RawBytesIfPresent(CollectableItemDataFile);
    return container;
}

namespace {

// Gives the files a failed download replaced their old bytes back (a file that was not there
// goes again).
void PutBack(const std::vector<std::pair<const char*, std::optional<Platform::Bytes>>>& replaced) {
    for (const auto& [file, before] : replaced) {
        try {
            if (before)
                SaveStore::SaveRawBytes(file, *before);
            else
                SaveStore::DeleteFile(file);
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("The progress file ") + file +
                                 " holds the download and could not be put back: " + error.what());
        }
    }
}

}  // namespace

void DataManager::ApplyDownloadedSaveData(const GameDataContainer& gameDataContainer) {
    const std::pair<const std::optional<Platform::Bytes>*, const char*> parts[] = {
        {&gameDataContainer.autoSavedData, AutoSavedGameDataFile},
        {&gameDataContainer.chapterInitialData, OnChapterStartGameDataFile},
        {&gameDataContainer.collectibleItemData, CollectableItemDataFile},
    };
    // Everything is checked before anything is written: a damaged download must not replace
    // one file of the player's progress and then stop.
    std::vector<std::pair<const char*, Platform::Bytes>> plain;
    for (const auto& [bytes, file] : parts) {
        if (HasBytes(*bytes)) plain.emplace_back(file, PlainFormOf(**bytes, file));
    }
    // The files go one after another; when the disk refuses one half-way, those already
    // replaced get their old bytes back, so the player keeps the progress of one game, not
    // files of two.
    std::vector<std::pair<const char*, std::optional<Platform::Bytes>>> replaced;
    try {
        for (const auto& [file, bytes] : plain) {
            std::optional<Platform::Bytes> before;
            if (SaveStore::FileExists(file)) before = SaveStore::LoadRawBytes(file);
            SaveStore::SaveRawBytes(file, bytes);
            replaced.emplace_back(file, std::move(before));
        }
    } catch (...) {
        PutBack(replaced);
        throw;
    }
}

void DataManager::SaveDataFilesWithoutEncryption() {
    for (const char* file : {SettingFile, PlayerDataFile, AutoSavedGameDataFile,
                             OnChapterStartGameDataFile, CollectableItemDataFile}) {
        SaveTargetFileWithoutEncryption(file);
    }
}

void DataManager::SaveTargetFileWithoutEncryption(const std::string& filePath) {
    if (!SaveStore::FileExists(filePath)) return;
    // Only what the bytes say decides: a file that is not a save file, or not one in the
    // legacy form either, is set aside. Any other failure (the disk, memory) says nothing
    // about the bytes; it reaches the caller and the file stays for the next run.
    try {
        SaveStore::GetKeys(filePath);
        return;  // already in the plain form
    } catch (const Platform::SaveFormatError&) {
        // Perhaps the legacy encrypted form: try to decrypt it below.
    }
    try {
        const Platform::Bytes plain = SaveStore::LoadRawBytesDecrypted(
            filePath, Platform::StoreSettings::LegacySavePassword());
        // A wrong key passes the padding check now and then; what it gives is not a save file,
        // and writing it would destroy the original.
        Platform::SaveDocument::Parse(plain, filePath);
        SaveStore::SaveRawBytes(filePath, plain);
        return;
    } catch (const Platform::CryptoError&) {
    } catch (const Platform::SaveFormatError&) {
    }
    // Neither plain nor legacy: the bytes stay as they are, under another name.
    SetAsideUnreadable(filePath, "not a save file");
}

}  // namespace Corvane::Utility
