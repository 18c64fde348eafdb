/*
 * Boots the game on the starter story and drives it frame by frame for the tests. Construction
 * empties the process-wide tables, caches and stores and builds the scene; Enter then gets past
 * the loading screen, after which PlayUntilChoice and Answer take turns, with tab changes and
 * popup presses in between. Two listeners count the story's starts, keep the node of the last one
 * and note the prologue, and RunUntilEntered waits on what they record. The registries are shared
 * by the process, so one harness must be gone before the next is made.
 */
#include "collections/GameHarness.h"

#include <stdexcept>

#include "chat/ChatNodes.h"
#include "chat/ChatUIComponent.h"
#include "collections/history/HistoryCellView.h"
#include "platform/core/AssetDirectory.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/Device.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "presentation/CommonData.h"
#include "presentation/PopupMessage.h"
#include "presentation/PopupMessageUtility.h"
#include "state/DataManager.h"
#include "state/StoryListener.h"
#include "support/PlayedAssets.h"
#include "support/StarterStory.h"
#include "tables/Table.h"
#include "tables/TableLoad.h"
#include "ui/GameScene.h"
#include "ui/GameUIComponent.h"
#include "ui/LoadingUIComponent.h"
#include "ui/RootUIComponent.h"

namespace CollectionTesting {

namespace {

using Corvane::UI::ChatUIComponent;
using Corvane::Utility::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;

// Table rows keep the node type as a plain number, hence the casts.
bool IsChoice(std::int32_t type) {
    return type == static_cast<std::int32_t>(NodeType::Select) ||
           type == static_cast<std::int32_t>(NodeType::Select3) ||
           type == static_cast<std::int32_t>(NodeType::Select4);
}

}  // namespace

// `_registries` is the first member, so this runs before the driver and the scene exist and
// neither can pick up what an earlier test left.
GameHarness::Registries::Registries() {
    Platform::LayoutValues::ResetForTests();
    Platform::Prefab::ClearCache();
    ::Table::ResetForTests();
    TableLoad::ResetDataPathForTests();
    Corvane::UIExtension::HistoryCellView::ForgetAtlasesForTests();
    Corvane::Utility::CommonData::defaultFont = "Fonts/NotoSans-Bold";
}

// Members are destroyed in reverse order, so this runs last, when the scene and the driver no
// longer use the registries. The two completion switches that Boot turned on go off here, or later
// tests would inherit them.
GameHarness::Registries::~Registries() {
    Corvane::Utility::StoryListener::instance.Reset();
    DataManager::ResetForTests();
    Platform::Resources::SetCompleteOnNextPoll(false);
    Platform::AssetDirectory::SetReadsCompleteAtOnce(false);
    Platform::Prefab::ClearCache();
    Platform::LayoutValues::ResetForTests();
    ::Table::ResetForTests();
    Corvane::UIExtension::HistoryCellView::ForgetAtlasesForTests();
}

// SetSink returns the sink it replaces, which is kept for the destructor. The lambda refers to
// `lines`, so the vector must outlive the capture; logLines is declared before it for that reason.
GameHarness::LogCapture::LogCapture(std::vector<std::string>& lines)
    : previous(
          Platform::Log::SetSink([&lines](Platform::Log::Level level, std::string_view message) {
              lines.push_back(std::string(Platform::Log::LevelName(level)) + ": " +
                              std::string(message));
          })) {}

GameHarness::LogCapture::~LogCapture() {
    Platform::Log::SetSink(std::move(previous));
}

// `_ownDirectory` is declared before `_dataDirectory`, so its path is ready for the second
// initialiser. A test that needs the saves after this harness copies them out first.
GameHarness::GameHarness()
    : _ownDirectory(std::make_unique<Platform::Testing::TempDirectory>("collections")),
      _dataDirectory(_ownDirectory->Path()) {
    Boot();
}

// `_ownDirectory` stays null here: the directory is the caller's to remove.
GameHarness::GameHarness(const std::filesystem::path& dataDirectory)
    : _dataDirectory(dataDirectory) {
    Boot();
}

// The listeners capture `this`, so they are removed while the scene that holds the events still
// exists. The scene then goes before the driver it was built on.
GameHarness::~GameHarness() {
    if (_game) {
        Game().onGameStarted.RemoveListener(_startListener);
        Root().onScreenShown.RemoveListener(_screenListener);
    }
    _game.reset();
}

// The order matters: directories are set and cached saves forgotten before the scene is built, so
// it starts from this harness's files. The listeners are attached before Enter starts the scene,
// so the first start is counted too.
void GameHarness::Boot() {
    // The harness plays the starter story, whatever the game ships.
    Platform::Testing::PlayAssets(Platform::Testing::StarterAssets);
    // Saves go to this harness's directory, read as a new run of the program reads them.
    Platform::DataDirectory::Set(_dataDirectory);
    Platform::SaveStore::SetDirectory(_dataDirectory);
    Platform::SaveStore::ForgetCacheForTests();
    Platform::Preferences::ForgetForTests();
    Platform::Device::ForgetIdentifierForTests();
    DataManager::ResetForTests();
    Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    Platform::Resources::SetCompleteOnNextPoll(true);
    _game = std::make_unique<Corvane::UI::GameScene>(driver.Scene());
    _startListener = Game().onGameStarted.AddListener([this] {
        ++_starts;
        // Copied at the moment of the event, because DataManager::Id moves on as the story plays.
        _idAtStart = DataManager::Id;
    });
    _screenListener = Root().onScreenShown.AddListener([this](const std::string& name) {
        if (name == "prologue") _prologueShown = true;
    });
}

Corvane::UI::RootUIComponent& GameHarness::Root() const {
    return _game->Root();
}

Corvane::UI::GameUIComponent& GameHarness::Game() const {
    return *Root().gameUIComponent;
}

ChatUIComponent& GameHarness::Chat() const {
    return *Game().chatUIComponent;
}

// Throws instead of asserting, as a test has nothing to work on without the game. The second
// message carries the captured log.
void GameHarness::Enter() {
    _game->Start();
    Corvane::UI::LoadingUIComponent& loading = *Root().loadingUIComponent;
    if (!driver.RunUntil([&] { return loading.IsInteractable(); }, 120))
        throw std::runtime_error("the loading screen did not become ready");
    driver.Tap(loading.RectTransform());
    if (!RunUntilEntered()) {
        std::string log;
        for (const std::string& line : logLines) log += "\n  " + line;
        throw std::runtime_error("the game screen did not start its story; the log:" + log);
    }
}

// Waits for a start later than the call: with one start counted so far, it returns at the second.
// It must therefore be called before the awaited start happens.
bool GameHarness::RunUntilEntered(double maxSeconds) {
    const int before = _starts;
    int framesOnPrologue = 0;
    return driver.RunUntil(
        [&] {
            // A player reads the prologue's page for a moment, then taps through it.
            if (_prologueShown && ++framesOnPrologue > 90) {
                // Cleared before the call, so that one showing of the prologue is completed once.
                _prologueShown = false;
                Root().OnPrologueDisplayComplete();
            }
            return _starts > before;
        },
        maxSeconds);
}

bool GameHarness::RunUntilChatIdle(double maxSeconds) {
    return driver.RunUntil([&] { return Chat().Runner().Count() == 0; }, maxSeconds);
}

// An idle runner may mean a question or a story that has stopped. It counts as a question only if
// the last chat line is a choice node and that node is where the story stands now.
bool GameHarness::PlayUntilChoice(double maxSeconds) {
    const bool idle = driver.RunUntil([&] { return Chat().Runner().Count() == 0; }, maxSeconds);
    if (!idle) return false;
    const ChatUIComponent& chat = Chat();
    if (chat.data.empty()) return false;
    const ChatData* node = ::Table::ChatData.Find(chat.data.back().id);
    return node && IsChoice(node->type) && node->num == DataManager::Id;
}

// Call this only after PlayUntilChoice has returned true: the last line is read without a check
// for an empty log.
void GameHarness::Answer(int button) {
    ChatUIComponent& chat = Chat();
    const ChatData& node = ::Table::ChatData[chat.data.back().id];
    const bool twoAnswers = node.type == static_cast<std::int32_t>(NodeType::Select);
    // Two-answer nodes take the button as it is; the others count from 2, so button 2 is passed as
    // 4. The routine is only started here, and the next PlayUntilChoice runs it.
    chat.Runner().Start(chat.ContinueToNextId(twoAnswers ? button : 2 + button));
    driver.RunFrames(1);
}

void GameHarness::SwitchTab(std::int32_t tabUIType) {
    Game().SwitchTabView(tabUIType);
    driver.RunUntil([&] { return !Game().IsSwitchingTabs(); }, 5);
    driver.RunFrames(1);
}

Corvane::Utility::PopupMessage* GameHarness::OpenPopup() const {
    return Corvane::Utility::PopupMessageUtility::Get().FrontMostOpen();
}

// The front-most popup is fetched at each press, so when an answer opens another popup, the next
// press goes to that one.
bool GameHarness::PressPopupButton(std::size_t index) {
    Corvane::Utility::PopupMessage* popup = OpenPopup();
    if (!popup || index >= popup->buttons.size()) return false;
    driver.Tap(*popup->buttons[index]);
    driver.RunFrames(1);
    return true;
}

bool GameHarness::Logged(const std::string& text) const {
    for (const std::string& line : logLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void GameHarness::SaveScreenshot(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(LF_BINARY_DIR) / "tests";
    std::filesystem::create_directories(folder);
    driver.SaveFrame((folder / (name + ".png")).string());
}

}  // namespace CollectionTesting
