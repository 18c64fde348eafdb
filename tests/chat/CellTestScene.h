#pragma once
// What the tests of the chat cells, pop-overs and sound start from: a headless scene with the
// layout values and prefab types of the game, loads that complete at once, a fresh data
// directory and story state, and empty tables that a test fills with the nodes it shows.
#include <cstdint>
#include <memory>
#include <string>

#include "chat/cells/ChatCellView.h"
#include "chat/cells/ChatPrefabTypes.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/core/AssetDirectory.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/text/TextSystem.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/PrefabTypes.h"
#include "presentation/CommonData.h"
#include "state/DataManager.h"
#include "support/SceneDriver.h"
#include "support/TempDirectory.h"
#include "tables/Table.h"

namespace ChatCellTests {

// Node types as the chat script numbers them.
enum NodeType : std::int32_t {
    Blank = 0,
    NormalDialog = 1,
    Monolog = 2,
    Animation = 3,
    Select = 4,
    SystemMessage = 5,
    Image = 6,
    Artifact = 7,
    Select3 = 13,
    Select4 = 14,
};

struct FreshState {
    FreshState() {
        Reset();
        Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
        Platform::SaveStore::SetDirectory(data.Path());
        Platform::LayoutValues::Load();
        Platform::Prefab::ClearCache();
        Corvane::UIExtension::ChatUIComponentExtension::RegisterChatPrefabTypes();
        Platform::Resources::SetCompleteOnNextPoll(true);
        Corvane::Utility::CommonData::defaultFont = "Fonts/NotoSans-Bold";
    }
    ~FreshState() {
        Reset();
        Platform::Resources::SetCompleteOnNextPoll(false);
    }
    static void Reset() {
        Platform::LayoutValues::ResetForTests();
        Platform::Prefab::ClearCache();
        Platform::Resources::Clear();
        Platform::Preferences::ForgetForTests();
        Platform::SaveStore::ForgetCacheForTests();
        Corvane::Utility::DataManager::ResetForTests();
        ::Table::ResetForTests();
    }
    Platform::Testing::TempDirectory data{"chat-cells"};
};

class CellTestScene {
    FreshState _state;

public:
    CellTestScene() {
        // Fonts and pictures are the built assets'; the driver points there.
        Platform::Resources::InstallUpdater(Scene().Loop());
        root->SetAnchors({0, 1}, {1, 1});
        root->SetPivot({0.5f, 1});
        root->SetSizeDelta({0, 1920});
    }

    Platform::Testing::SceneDriver driver;
    Platform::Node* root = driver.Scene().MainLayer().Add<Platform::Node>("Cells");
    // Clips call the sound player at their sound marks.
    Corvane::Utility::GlobalSoundComponent& sound =
        driver.Scene().Emplace<Corvane::Utility::GlobalSoundComponent>(driver.Scene().Loop());

    Platform::Scene& Scene() { return driver.Scene(); }

    // A node of the chat script with its chat text.
    static const ::ChatData& AddNode(std::int32_t num, std::int32_t type, std::string text,
                                     std::int32_t position = 1, std::int32_t thumbnail = 0,
                                     std::int32_t nameCode = 0) {
        ::ChatData node;
        node.num = num;
        node.type = type;
        node.position = position;
        node.thumbnail = thumbnail;
        node.nameCode = nameCode;
        ::Table::ChatData.Add(num, node);
        ::ChatLanguage words;
        words.num = num;
        words.content = std::move(text);
        ::Table::ChatLanguage.Add(num, words);
        return ::Table::ChatData[num];
    }
    static void AddName(std::int32_t code, std::string name) {
        ::Language record;
        record.num = code;
        record.content = std::move(name);
        ::Table::Language.Add(code, record);
    }
    static void AddThumbnail(std::int32_t num, std::string sprite) {
        ::SourceList record;
        record.Num = num;
        record.Image = std::move(sprite);
        ::Table::SourceList.Add(num, record);
    }

    // A shipped template, instantiated under the root and set up as the chat view would.
    template <class T>
    T& Template(const std::string& prefab) {
        T& node = Platform::Prefab::Load("Layout/Prefabs/Chat/" + prefab)->Instantiate<T>(*root);
        return node;
    }
    template <class T>
    T& Cell(const std::string& prefab) {
        T& cell = Template<T>(prefab);
        cell.Initialize();
        return cell;
    }
};

}  // namespace ChatCellTests
