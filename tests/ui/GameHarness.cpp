/*
 * Sets up process-wide state for a test, boots the whole game over a temporary data directory, and
 * plays it by running frames until a condition holds. The constructor writes the options into that
 * directory as a save, a setting and a link recorder, and Boot then builds a scene driver and a
 * game on top of it. Listeners attached at each boot copy the game's events into the public
 * counters and lists, which the waiting methods and the tests read. Restart throws away the scene
 * and the remembered state but leaves the files, so the next boot has to load what the previous
 * one saved.
 */
#include "GameHarness.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Log.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/Device.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreSettings.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "presentation/CommonData.h"
#include "state/DataManager.h"
#include "support/GameIdentity.h"
#include "support/PlayedAssets.h"
#include "support/StarterStory.h"
#include "tables/Table.h"
#include "ui/PrologueUIComponent.h"

namespace UiTesting {

namespace {

using Corvane::Utility::DataManager;

// Clears what the process remembers and deletes no file itself. Restart depends on that: a value
// that survives this call must have come back from the data directory.
void ForgetMemory() {
    ::Table::ResetForTests();
    DataManager::ResetForTests();
    Platform::SaveStore::ForgetCacheForTests();
    Platform::Preferences::ForgetForTests();
    Platform::Device::ForgetIdentifierForTests();
}

// The recorder script appends to this file and OpenedUrls reads it, so both take the path from
// here.
std::filesystem::path UrlLog(const std::filesystem::path& data) {
    return data / "opened-urls.txt";
}

}  // namespace

// The member holding this is declared first in the harness, so it is built before the data
// directory and before the constructor body. Whatever that body sets up is therefore not wiped by
// these resets.
GameHarness::Registries::Registries() {
    Platform::LayoutValues::ResetForTests();
    Platform::Prefab::ClearCache();
    Platform::Screen::ResetForTests();
    Corvane::Utility::CommonData::defaultFont = "Fonts/NotoSans-Bold";
    // The harness plays the starter story, whatever the game ships.
    Platform::Testing::PlayAssets(Platform::Testing::StarterAssets);
    Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    Platform::Resources::SetCompleteOnNextPoll(true);
    ForgetMemory();
}

// Runs last of the harness's members, after the scene and the data directory are gone, and puts
// the shared switches back for the next test in the process.
GameHarness::Registries::~Registries() {
    ForgetMemory();
    // The recorder's path lay inside the temporary directory, so it must not stay installed as the
    // opener.
    Platform::Device::SetUrlOpenerForTests("xdg-open");
    Platform::Resources::SetCompleteOnNextPoll(false);
    Platform::AssetDirectory::SetReadsCompleteAtOnce(false);
    Platform::Prefab::ClearCache();
    Platform::LayoutValues::ResetForTests();
    Platform::Screen::ResetForTests();
    Platform::Log::SetSink(nullptr);
}

GameHarness::GameHarness(GameHarnessOptions options) : _options(std::move(options)) {
    // Installed before the other steps so that messages from the set-up and the boot are kept too.
    // It holds a pointer to this harness.
    Platform::Log::SetSink([this](Platform::Log::Level level, std::string_view message) {
        logLines.push_back(std::string(Platform::Log::LevelName(level)) + ": " +
                           std::string(message));
    });
    const std::filesystem::path data = _dataDirectory.Path();
    Platform::DataDirectory::Set(data);
    Platform::SaveStore::SetDirectory(data);
    // The system's handler is never started by a test: a recorder notes each link.
    const std::filesystem::path recorder = data / "record-url";
    {
        // The inner block closes the stream, so the whole script is on disk before it is made
        // executable and handed over as the opener.
        std::ofstream script(recorder);
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << UrlLog(data).string() << "'\n";
    }
    // A newly created file has no execute permission, and without it the script could not be
    // started.
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    Platform::Device::SetUrlOpenerForTests(recorder.string());
    if (_options.language) DataManager::SetLanguageSetting(*_options.language);
    if (_options.savedChatId) {
        // The id travels through a real autosave, and DataManager is reset afterwards, so the
        // booted game has to load it.
        DataManager::Id = *_options.savedChatId;
        DataManager::SaveGameData(DataManager::SaveType::AutoSave);
        DataManager::ResetForTests();
    }
    // A notch comes from the setting, as on a desktop that simulates one.
    if (_options.notch != Platform::ScreenInsets{}) {
        // The order is top, bottom, left, right: a notch of 40 at the top alone gives
        // "screen_notch = 40,0,0,0". The file is closed before Boot builds the scene.
        std::ofstream conf(data / Platform::StoreSettings::FileName());
        conf << "screen_notch = " << _options.notch.top << "," << _options.notch.bottom << ","
             << _options.notch.left << "," << _options.notch.right << "\n";
    }
    Boot();
}

GameHarness::~GameHarness() {
    // The game was built on the driver's scene, so it has to go before the driver does.
    _game.reset();
    _driver.reset();
}

void GameHarness::Boot() {
    _driver = std::make_unique<Platform::Testing::SceneDriver>();
    // The driver points the assets at the built ones; the starter story's folder, or a
    // fixture story's, replaces them.
    Platform::Testing::PlayAssets(_options.assets.value_or(Platform::Testing::StarterAssets));
    _game = std::make_unique<Corvane::UI::GameScene>(_driver->Scene());
    Listen();
}

// Listeners belong to one scene's components, so each Boot attaches them anew. That happens before
// Start, so events of the start-up are recorded as well.
void GameHarness::Listen() {
    Chat().onNodePresented.AddListener([this](std::int32_t id) { presented.push_back(id); });
    Game().onGameStarted.AddListener([this] { ++gameStarts; });
    Root().onScreenShown.AddListener([this](const std::string& name) { screens.push_back(name); });
}

void GameHarness::Start() {
    Root().Start();
}

bool GameHarness::RunUntilReady(double maxSeconds) {
    return RunUntil([this] { return Loading().IsInteractable(); }, maxSeconds);
}

void GameHarness::TapLoading() {
    _driver->Tap(Loading().RectTransform());
}

bool GameHarness::StartIntoGame() {
    Start();
    if (!RunUntilReady()) return false;
    TapLoading();
    return RunUntilStarted();
}

bool GameHarness::RunUntilStarted(double maxSeconds) {
    return RunUntil(
        [this] {
            // The condition also acts: while a prologue page takes input, each check taps it. If
            // the component is of another type the cast gives null and nothing is tapped.
            auto* prologue =
                dynamic_cast<Corvane::UI::PrologueUIComponent*>(Game().prologueUIComponent);
            if (prologue && prologue->IsShown() && prologue->interactable)
                _driver->Tap(prologue->RectTransform());
            // The count returns to zero only in Restart, so this cannot wait for a second start
            // within one scene; compare gameStarts directly for that.
            return gameStarts > 0;
        },
        maxSeconds);
}

bool GameHarness::RunUntilChatIdle(double maxSeconds) {
    return RunUntil([this] { return Chat().Runner().Count() == 0; }, maxSeconds);
}

// The options are not written again, so a changed language or a later save on disk stands. Unlike
// the other records, logLines is kept across the restart.
void GameHarness::Restart() {
    _game.reset();
    _driver.reset();
    ForgetMemory();
    Platform::Prefab::ClearCache();
    gameStarts = 0;
    presented.clear();
    screens.clear();
    Boot();
}

// Links are noted by another process, so the file is polled, up to 100 times at 20 ms, about two
// seconds. A missing file reads as no links, and running out of time returns what was found. The
// file is not emptied by this call or by Restart, so earlier links are included.
std::vector<std::string> GameHarness::OpenedUrls(std::size_t atLeast) {
    std::vector<std::string> urls;
    for (int attempt = 0; attempt < 100; ++attempt) {
        urls.clear();
        std::ifstream in(UrlLog(_dataDirectory.Path()));
        for (std::string line; std::getline(in, line);) urls.push_back(line);
        // With atLeast 2 the first read that finds two lines ends the wait. With 0 any count would
        // do at once, so ten pauses, about 200 ms, are given for an unwanted link to turn up.
        if (urls.size() >= atLeast && (atLeast > 0 || attempt >= 10)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return urls;
}

}  // namespace UiTesting
