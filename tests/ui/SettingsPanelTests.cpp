// The settings panel in the whole game: its sliders and stored values, the language list and
// its restart, the cloud save and load against the real lanternfall-cloud program on loopback,
// and the busy panel refusing taps and the back key.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "../services/CloudTestSupport.h"
#include "GameHarness.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Prefab.h"
#include "presentation/PopupMessage.h"
#include "services/GameDataJson.h"
#include "services/ResultCode.h"
#include "services/WireFormat.h"
#include "state/DataManager.h"
#include "support/CloudServiceProcess.h"
#include "support/LoopbackHttpServer.h"
#include "ui/SettingUIComponent.h"

namespace {

using Corvane::Data::Languages;
using Corvane::UI::CloseActionState;
using Corvane::UI::SettingUIComponent;
using Corvane::Utility::DataManager;
using UiTesting::GameHarness;
using UiTesting::GameHarnessOptions;
using State = SettingUIComponent::UIState;

// The position that Saved() plants. Later tests compare DataManager::Id with it to tell a resumed
// game from one that started afresh.
constexpr std::int32_t SavedChatId = 10000300;

// English is the default because most lookups below go by the words on screen:
// TapPopupButton("OK"), or the "Please wait..." text that AwaitResult compares with.
GameHarnessOptions Saved(Languages language = Languages::ENG) {
    GameHarnessOptions options;
    options.savedChatId = SavedChatId;
    options.language = language;
    return options;
}

// Starts a whole game before each test and gives short helpers for the panel in it. Panel() looks
// the component up through `game` at each call, so the helpers keep working after a test has put
// another harness there. Such a test must call StartGame() again, since SetUp ran for the first
// harness.
class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the start, so cloud settings left in the environment do not reach the game.
        // A test that wants a cloud sets its own address afterwards.
        Platform::Testing::ClearCloudEnvironment();
        StartGame();
    }
    void TearDown() override { Platform::Testing::ClearCloudEnvironment(); }

    // Runs to the loading screen's ready state, taps it, and runs on until the game has started. A
    // failed ASSERT here leaves just this helper; called from SetUp it also keeps the test body
    // from running, but called from a test the body goes on.
    void StartGame() {
        game->Start();
        ASSERT_TRUE(game->RunUntilReady());
        game->TapLoading();
        ASSERT_TRUE(game->RunUntilStarted());
    }
    SettingUIComponent& Panel() { return *game->Game().settingUIComponent; }
    // Waits for the end of the slide as well as for the panel being shown, because the panel takes
    // no taps while it moves. Tests about the slide itself call Show() directly.
    void OpenPanel() {
        Panel().Show();
        ASSERT_TRUE(game->RunUntil([&] { return Panel().IsShown() && !Panel().IsSliding(); }, 5));
    }
    // The frame after the key press lets the game handle it, so the caller can check the effect in
    // the next statement. Tap() and TapPopupButton() do the same.
    void Back() {
        game->Driver().PressBack();
        game->Driver().RunFrames(1);
    }
    void Tap(Corvane::UIExtension::Button& button) {
        game->Driver().Tap(button);
        game->Driver().RunFrames(1);
    }
    // `name` is a path below the panel's Body node, so the title bar cannot be reached this way.
    Corvane::UIExtension::Button& PanelButton(const std::string& name) {
        return Platform::FindRequired<Corvane::UIExtension::Button>(Panel().Panel(),
                                                                    "Body/" + name);
    }
    // Taps the button of the panel's open popup that shows `label`.
    void TapPopupButton(const std::string& label) {
        // Looks for the button by its words, which must be in the game's language: a Korean game
        // needs "취소" where an English one has "Cancel". The tap lands on the text node itself, not
        // on a button looked up by name.
        Corvane::Utility::PopupMessage* popup = Panel().OpenPopup();
        ASSERT_NE(popup, nullptr);
        Platform::Text* text = nullptr;
        // The walk does not stop at a match, so if two texts had the same label the last one in
        // tree order would be tapped.
        ForEachText(*popup, [&](Platform::Text& t) {
            if (t.String() == label) text = &t;
        });
        ASSERT_NE(text, nullptr) << "no \"" << label << "\" on the popup";
        game->Driver().Tap(*text);
        game->Driver().RunFrames(1);
    }
    // An empty string means either no popup or a popup without a main text. AwaitResult takes both
    // as "no answer yet".
    std::string PopupMainText() {
        Corvane::Utility::PopupMessage* popup = Panel().OpenPopup();
        return popup && popup->mainText ? popup->mainText->String() : std::string();
    }
    // Visits the node itself and then its children, depth first. Visibility is not looked at, so
    // hidden texts are visited too.
    static void ForEachText(Platform::Node& node, const std::function<void(Platform::Text&)>& f) {
        if (auto* text = dynamic_cast<Platform::Text*>(&node)) f(*text);
        for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachText(*node.Child(i), f);
    }
    // Waits, in real time (the answer comes over the network), for the panel's result popup.
    bool AwaitResult(double seconds = 30) {
        // The limit is wall time on the steady clock, so setting the system clock does not move
        // it. The default of 30 becomes 30000 milliseconds.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < deadline) {
            // Frames have to keep running during the wait, because the test itself drives the game
            // and the popup changes as the game advances.
            game->Driver().RunFrames(1);
            const std::string text = PopupMainText();
            // The waiting text is compared in English. In a game running in another language the
            // waiting popup itself would pass for a result.
            if (!text.empty() && text != "Please wait...") return true;
            // The pause leaves processor time for the service and the network between frames
            // instead of spinning through them.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // GoogleTest builds a new fixture object for each test, so this initializer gives each one a
    // game of its own.
    std::unique_ptr<GameHarness> game = std::make_unique<GameHarness>(Saved());
};

// ---- the language list ----

TEST(SettingsLanguageList, EntriesAndStoredLanguagesMapBothWays) {
    // CNS and GER have no entry in the list and fall back to entry 0, which is English. The two
    // casts check that numbers such as 14 and -1 land there as well instead of giving an entry
    // outside the list.
    const struct {
        Languages stored;
        std::int32_t entry;
    } cases[] = {{Languages::KOR, 1},
                 {Languages::ENG, 0},
                 {Languages::JPN, 3},
                 {Languages::CNS, 0},
                 {Languages::GER, 0},
                 {Languages::TUR, 9},
                 {Languages::VIE, 10},
                 {Languages::IDN, 11},
                 {static_cast<Languages>(14), 0},
                 {static_cast<Languages>(-1), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SettingUIComponent::EntryOfLanguage(c.stored), c.entry)
            << static_cast<int>(c.stored);
    // The round trip is exact from entry to language and back for 0 to 11. It does not hold from
    // the language side: CNS gives entry 0, and entry 0 gives ENG.
    for (std::int32_t entry = 0; entry < 12; ++entry) {
        const Languages language = SettingUIComponent::LanguageOfEntry(entry);
        EXPECT_EQ(SettingUIComponent::EntryOfLanguage(language), entry) << entry;
    }
    EXPECT_EQ(SettingUIComponent::LanguageOfEntry(9), Languages::TUR);
    // Just past the last entry, 11, and below the first one: both give English rather than a cast
    // of the number.
    EXPECT_EQ(SettingUIComponent::LanguageOfEntry(12), Languages::ENG);
    EXPECT_EQ(SettingUIComponent::LanguageOfEntry(-3), Languages::ENG);
}

TEST_F(SettingsPanel, ShowsEnglishWhileTheSettingIsALanguageWithoutAnEntry) {
    for (Languages language : {Languages::CNS, Languages::GER}) {
        // Set before opening, because the list is expected to show the setting as it stands when
        // the panel opens.
        DataManager::SetLanguageSetting(language);
        OpenPanel();
        EXPECT_EQ(Panel().LanguageDropdown().Value(), 0);
        EXPECT_EQ(Panel().LanguageDropdown().CaptionText()->String(), "English");
        // Close() only begins the slide out. The wait after it lets the next round open the panel
        // from its hidden state.
        ASSERT_EQ(Panel().Close(), CloseActionState::AvailableToClose);
        ASSERT_TRUE(game->RunUntil([&] { return !Panel().IsShown(); }, 5));
    }
    // Showing the entry never changed the setting.
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::GER);
}

TEST_F(SettingsPanel, CancellingALanguagePickKeepsTheLanguageAndPutsTheListBack) {
    // SetUp has already started an English game. The stored language is one of the harness's
    // options, so a Korean game needs a new harness and a second StartGame().
    game = std::make_unique<GameHarness>(Saved(Languages::KOR));
    StartGame();
    OpenPanel();
    EXPECT_EQ(Panel().LanguageDropdown().CaptionText()->String(), "한국어");
    // Setting the value counts as a pick: the panel asks its question and stays in OnProcessing
    // until the popup is answered.
    Panel().LanguageDropdown().SetValue(9);  // Türkçe
    EXPECT_EQ(Panel().State(), State::OnProcessing);
    TapPopupButton("취소");
    EXPECT_EQ(Panel().State(), State::Available);
    // The setting and the list are checked separately, since the list had already moved to entry 9
    // and must return to Korean on its own.
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::KOR);
    EXPECT_EQ(Panel().LanguageDropdown().CaptionText()->String(), "한국어");
}

TEST_F(SettingsPanel, ConfirmingALanguageStoresItAndRestartsInIt) {
    OpenPanel();
    EXPECT_NE(game->Driver().FindVisibleText("Settings"), nullptr);
    // Taken before the restart, so that a higher count later proves that the game screen was
    // entered again.
    const int startsBefore = game->gameStarts;
    Panel().LanguageDropdown().SetValue(1);  // 한국어
    // The question is still in English here; the new language is stored by this tap, not by the
    // pick.
    TapPopupButton("OK");
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::KOR);
    EXPECT_FALSE(game->Game().autoSaveEnabled);
    // A second pick while the restart is under way only puts the list back.
    Panel().ChangeLanguage(9);
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::KOR);
    // The restart does not happen within the tap. Seeing the loading screen active first keeps the
    // following steps from acting on the game that is about to end.
    ASSERT_TRUE(game->RunUntil([&] { return game->Loading().RectTransform().ActiveSelf(); }));
    ASSERT_TRUE(game->RunUntilReady());
    game->TapLoading();
    ASSERT_TRUE(game->RunUntil([&] { return game->gameStarts > startsBefore; }))
        << ::testing::PrintToString(game->logLines) << game->gameStarts;
    // With the cache dropped, the language has to come from storage and not from what the running
    // game remembers.
    Platform::SaveStore::ForgetCacheForTests();
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::KOR);
    // The restart must change the language without losing the player's place.
    EXPECT_EQ(DataManager::Id, SavedChatId);
    OpenPanel();
    EXPECT_EQ(Platform::FindRequired<Platform::Text>(Panel().Panel(), "TitleBar/Title").String(),
              "설정");
    EXPECT_EQ(PanelButton("CloudSaveButton").text->String(), "클라우드 저장");
    EXPECT_EQ(Panel().LanguageDropdown().CaptionText()->String(), "한국어");
    // The list draws every language's own script, in the Thai-capable font.
    EXPECT_EQ(Panel().LanguageDropdown().CaptionText()->Style().font,
              SettingUIComponent::LanguageListFont);
}

// ---- the sliders ----

TEST_F(SettingsPanel, TheChatSpeedSliderStoresTenAtItsTop) {
    OpenPanel();
    // Slider and stored value are the same below the top: 4.5 stores 4.5. At the top, 5.0 stores
    // 10 while the label goes on showing "5.0".
    const struct {
        float slider;
        float stored;
        const char* shown;
    } cases[] = {{5.0f, 10.0f, "5.0"}, {4.5f, 4.5f, "4.5"}, {1.0f, 1.0f, "1.0"}};
    for (const auto& c : cases) {
        Panel().ChatAppearingSpeedSlider().SetValue(c.slider);
        EXPECT_FLOAT_EQ(DataManager::ChatAppearingSpeed(), c.stored) << c.slider;
        EXPECT_EQ(Panel().ChatScrollCurrentSpeedText().String(), c.shown) << c.slider;
    }
    // The loop left the slider at 1.0, so this is a real move back to the top and not a repeated
    // value.
    Panel().ChatAppearingSpeedSlider().SetValue(5.0f);
    // Stored at once in the settings file.
    Platform::SaveStore::ForgetCacheForTests();
    // DataManager's own state is reset too, so the 10 read next can come from neither copy in
    // memory.
    DataManager::ResetForTests();
    EXPECT_FLOAT_EQ(DataManager::ChatAppearingSpeed(), 10.0f);
}

TEST_F(SettingsPanel, AStoredSpeedOfTenOpensWithTheSliderAtItsTop) {
    DataManager::SetChatAppearingSpeed(10);
    OpenPanel();
    EXPECT_FLOAT_EQ(Panel().ChatAppearingSpeedSlider().Value(), 5.0f);
    EXPECT_EQ(Panel().ChatScrollCurrentSpeedText().String(), "5.0");
    // Opening places the slider at 5. That must not be written back as a plain 5, which would slow
    // the chat without the player touching anything.
    EXPECT_FLOAT_EQ(DataManager::ChatAppearingSpeed(), 10.0f);
}

TEST_F(SettingsPanel, VolumeSlidersStoreTheirValueAndShowItWithOneDecimal) {
    OpenPanel();
    Panel().BackgroundMusicVolumeSlider().SetValue(0.25f);
    Panel().EffectSoundVolumeSlider().SetValue(0.8f);
    // The stored 0.25 must stay exact: the one-decimal label is for display and must not round the
    // setting.
    EXPECT_FLOAT_EQ(DataManager::BackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(DataManager::EffectSoundVolume(), 0.8f);
    EXPECT_NE(game->Driver().FindVisibleText("0.8"), nullptr);
}

TEST_F(SettingsPanel, TheVersionLineNamesVersionBuildAndRevision) {
    const std::string line = Panel().VersionInfoText().String();
    // With a start position of 0, rfind can match nowhere but at index 0, so this checks that the
    // line begins with "v". The panel has not been opened, so the line must already be filled in
    // by then.
    EXPECT_EQ(line.rfind("v", 0), 0u) << line;
    EXPECT_NE(line.find(", "), std::string::npos) << line;
    EXPECT_NE(line.find(" Revision "), std::string::npos) << line;
}

// ---- how it looks ----

// The panel's pills, list and slider tracks show their palette colours as the art direction
// gives them: a dark pill is the raised navy, not a brownish mix of it with a painted colour.
TEST_F(SettingsPanel, PillsAndTracksShowTheirPaletteColours) {
    // Set before the panel opens, so that the slider comes up at 0 with its knob far from the
    // point sampled near the right end.
    DataManager::SetBackgroundMusicVolume(0);
    OpenPanel();
    // ReadPixel needs a picture of the panel in its final place, so a frame is drawn once the
    // slide has ended.
    game->Driver().DrawFrame();
    const Platform::Pixel raised{0x26, 0x2f, 0x4a, 0xff}, gold{0xff, 0xc6, 0x6b, 0xff};
    // Each part is looked at a little inside its right end (`fromRight`), at `down` of its
    // height: clear of the rounded corners, the labels, the list's arrow and the knob at 0.
    const struct {
        const char* path;
        Platform::Pixel color;
        float fromRight;
        float down;
    } parts[] = {
        {"Body/CreditButton", raised, 112, 0.2f},
        {"Body/GameLinkButton", raised, 112, 0.2f},
        {"Body/CloudSaveButton", gold, 112, 0.2f},
        {"Body/CloudLoadButton", gold, 112, 0.2f},
        {"Body/Language/LanguageDropdown", raised, 100, 0.2f},
        {"Body/Music/BackgroundMusicVolumeSlider", raised, 40, 0.5f},
    };
    for (const auto& part : parts) {
        const Platform::Rect rect = game->Driver().ScreenRect(
            Platform::FindRequired<Platform::Node>(Panel().Panel(), part.path));
        // For a part with x 100, width 400, y 1000 and height 80, `fromRight` 112 and `down` 0.2
        // give the pixel at 500 - 112 = 388 and 1000 + 16 = 1016.
        const Platform::Pixel seen =
            game->Driver().ReadPixel(static_cast<int>(rect.XMax() - part.fromRight),
                                     static_cast<int>(rect.y + rect.height * part.down));
        // Each channel may differ by up to 3, which leaves room for rounding in the drawing: a red
        // of 0x26, or 38, passes from 35 to 41. Alpha is not compared.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
        EXPECT_TRUE(near(seen.r, part.color.r) && near(seen.g, part.color.g) &&
                    near(seen.b, part.color.b))
            << part.path << " shows #" << std::hex << int(seen.r) << " " << int(seen.g) << " "
            << int(seen.b);
    }
}

// ---- busy ----

TEST_F(SettingsPanel, TheBackKeyDoesNothingWhileSlidingInOrOut) {
    // Show() is called without OpenPanel(), which would wait until the slide is over and leave
    // nothing to test.
    Panel().Show();
    ASSERT_TRUE(Panel().IsSliding());
    Back();
    EXPECT_TRUE(Panel().IsShown());
    // The key must be swallowed, not passed on: without an open panel in the way, the game could
    // answer it with its quit question.
    EXPECT_EQ(game->Game().QuitPopup(), nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return !Panel().IsSliding(); }, 5));
    // Taps reach the panel only once it is in place.
    EXPECT_TRUE(Panel().Panel().InputEnabled());
    Back();
    ASSERT_TRUE(Panel().IsSliding());
    // Input goes off as soon as the slide out begins, not when the panel has gone.
    EXPECT_FALSE(Panel().Panel().InputEnabled());
    Back();
    EXPECT_EQ(game->Game().QuitPopup(), nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return !Panel().IsShown(); }, 5));
}

TEST_F(SettingsPanel, AQuestionRefusesOtherActionsAndTheBackKeyUntilCancelled) {
    OpenPanel();
    Tap(PanelButton("CloudSaveButton"));
    ASSERT_EQ(PopupMainText(), "Save your progress to the cloud?");
    // The pointer is kept to compare identity: a new popup with the same words would also mean
    // that a second action had got through.
    Corvane::Utility::PopupMessage* question = Panel().OpenPopup();
    Tap(PanelButton("CloudLoadButton"));
    // Called directly, past the button, so the refusal must come from the panel itself and not
    // merely from a popup covering the button.
    Panel().LoadGameData();
    EXPECT_EQ(Panel().OpenPopup(), question);
    EXPECT_EQ(Panel().Close(), CloseActionState::OnProcessing);
    Back();
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_FALSE(Panel().IsSliding());
    TapPopupButton("Cancel");
    EXPECT_EQ(Panel().State(), State::Available);
    EXPECT_EQ(Panel().OpenPopup(), nullptr);
    // The same key that was refused a moment ago now closes the panel, which shows that cancelling
    // released the busy state.
    Back();
    EXPECT_TRUE(Panel().IsSliding());
}

// ---- the cloud ----

class SettingsCloud : public SettingsPanel {
protected:
    // Tests call this themselves, since some of them want a failing peer instead. The game is
    // already running by then, so they rely on the address being read when a cloud action begins
    // and not at startup.
    void StartService() {
        // The service and the game are given the same credentials; they have to agree for the
        // requests to be accepted.
        std::map<std::string, std::string> environment = {
            {"LANTERNFALL_CLOUD_GAME_SERVICE_ID", credentials.gameServiceId},
            {"LANTERNFALL_CLOUD_SERVICE_PASSWORD", credentials.servicePassword}};
        service = std::make_unique<Platform::Testing::CloudServiceProcess>(
            std::filesystem::path(LF_BINARY_DIR) / "bin" / "lanternfall-cloud",
            work.Path() / "service.log",
            std::vector<std::string>{"--sqlite", (work.Path() / "cloud.db").string()}, environment);
        Platform::Testing::SetCloudEnvironment(service->Url(), credentials);
    }
    void TearDown() override {
        // The process is stopped first, while its log and database directory still exists and
        // before the environment is cleared.
        service.reset();
        SettingsPanel::TearDown();
    }
    // Opens the panel, taps a cloud button and confirms.
    void AskCloud(const std::string& button) {
        OpenPanel();
        Tap(PanelButton(button));
        TapPopupButton("OK");
    }
    std::map<std::string, std::string> ProgressBytes() {
        // Dropping the cache makes the bytes come from the files. A missing file is left out of
        // the map, so comparing two maps also notices a file that appeared or vanished.
        Platform::SaveStore::ForgetCacheForTests();
        std::map<std::string, std::string> files;
        for (const char* name :
             {DataManager::AutoSavedGameDataFile, DataManager::OnChapterStartGameDataFile,
              DataManager::CollectableItemDataFile}) {
            if (!Platform::SaveStore::FileExists(name)) continue;
            const Platform::Bytes bytes = Platform::SaveStore::LoadRawBytes(name);
            files[name] = std::string(bytes.begin(), bytes.end());
        }
        return files;
    }

    // Declared before `service`, because members are destroyed in reverse order and the directory
    // has to outlive the process that writes into it.
    Platform::Testing::TempDirectory work{"settingscloud"};
    Platform::Testing::CloudCredentials credentials;
    std::unique_ptr<Platform::Testing::CloudServiceProcess> service;
};

TEST_F(SettingsCloud, SavesThenLoadsOnAFreshDataDirectoryAndResumes) {
    StartService();
    AskCloud("CloudSaveButton");
    ASSERT_TRUE(AwaitResult()) << service->Log();
    EXPECT_EQ(PopupMainText(), "Your progress was saved to the cloud.");
    TapPopupButton("OK");
    EXPECT_EQ(Panel().State(), State::Available);
    EXPECT_TRUE(Panel().IsShown());
    const auto saved = ProgressBytes();
    // Without this an empty map would make the comparison loop further down pass without checking
    // anything.
    ASSERT_TRUE(saved.count(DataManager::AutoSavedGameDataFile));

    // The same device with its data wiped: only its identifier is left.
    const std::filesystem::path identifier = work.Path() / "device-id";
    // Copied aside first, because the file lives in the data directory of the game that is given
    // up next.
    std::filesystem::copy_file(game->DataDirectory() / "device-id", identifier);
    // Ends the old game before the next is built. The assignment alone would construct the new
    // harness while the old one was still alive.
    game.reset();
    game = std::make_unique<GameHarness>(GameHarnessOptions{});
    // Overwriting is allowed because the new data directory may already hold an identifier of its
    // own.
    std::filesystem::copy_file(identifier, game->DataDirectory() / "device-id",
                               std::filesystem::copy_options::overwrite_existing);
    // The identifier was put in place after the harness was built, so a restart is needed for the
    // game to take it up.
    game->Restart();
    StartGame();
    // The fresh game must stand somewhere else; otherwise finding SavedChatId at the end would
    // prove nothing about the load.
    EXPECT_NE(DataManager::Id, SavedChatId);
    const int startsBefore = game->gameStarts;

    AskCloud("CloudLoadButton");
    ASSERT_TRUE(AwaitResult()) << service->Log();
    EXPECT_EQ(PopupMainText(), "The game will restart to apply this. Continue?");
    TapPopupButton("OK");
    // Applied at the tap, before the game screen is entered again from them.
    const auto loaded = ProgressBytes();
    // Checks that what was saved came back byte for byte. A file found only on the loaded side
    // would not be reported.
    for (const auto& [file, bytes] : saved) {
        ASSERT_TRUE(loaded.count(file)) << file;
        EXPECT_EQ(loaded.at(file), bytes) << file;
    }
    ASSERT_TRUE(game->RunUntil([&] { return game->gameStarts > startsBefore; }));
    EXPECT_EQ(DataManager::Id, SavedChatId);
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_EQ(Panel().State(), State::Available);
    // One request for the save and one for the load: neither was repeated.
    EXPECT_EQ(service->RequestLines().size(), 2u) << service->Log();
}

TEST_F(SettingsCloud, AFailingServiceGivesOneResultPopupAndLosesNothing) {
    const std::string url =
        "http://127.0.0.1:" + std::to_string(Platform::Testing::ClosedLoopbackPort());
    Platform::Testing::SetCloudEnvironment(url, credentials);
    // A save writes the progress locally before it uploads; that is all a failure may change.
    game->Game().AutoSave();
    // Taken after AutoSave(), so the local write that a cloud save makes first does not count as a
    // change.
    const auto before = ProgressBytes();
    for (const char* button : {"CloudSaveButton", "CloudLoadButton"}) {
        // The panel stays open after the first result, so the second round goes on in the same
        // one.
        if (!Panel().IsShown()) OpenPanel();
        Tap(PanelButton(button));
        TapPopupButton("OK");
        ASSERT_TRUE(AwaitResult()) << button;
        // One side has to be a std::string: comparing two `const char*` values would compare
        // addresses, not words.
        const std::string expected = std::string(button) == "CloudSaveButton"
                                         ? "The cloud save failed (NETWORK_ERROR)."
                                         : "The cloud load failed (NETWORK_ERROR).";
        EXPECT_EQ(PopupMainText(), expected);
        Corvane::Utility::PopupMessage* result = Panel().OpenPopup();
        // No second answer comes after the first.
        game->Driver().RunFor(0.5);
        // The same pointer after another half second of game time means that the first popup was
        // neither replaced nor followed by another.
        EXPECT_EQ(Panel().OpenPopup(), result);
        TapPopupButton("OK");
        EXPECT_EQ(Panel().OpenPopup(), nullptr);
        EXPECT_EQ(Panel().State(), State::Available);
        EXPECT_TRUE(Panel().IsShown());
        EXPECT_EQ(ProgressBytes(), before) << button;
    }
}

// A service that says SUCCESS and hands out files the game cannot load (not save files): the
// panel asks to restart, and at the tap the files are refused whole; the player stays in the
// game in hand, with one failure popup, and the progress files keep every byte.
TEST_F(SettingsCloud, ADownloadTheGameCannotApplyIsRefusedWithOnePopupAndLosesNothing) {
    Platform::Testing::LoopbackHttpServer peer;
    // Atomic because the server runs its handler on a thread of its own while the test reads the
    // count here.
    std::atomic<int> requests = 0;
    peer.Server().Post("/v1/userGameData/load/", [&](const httplib::Request&,
                                                     httplib::Response& res) {
        ++requests;
        DataManager::GameDataContainer files;
        // Just the auto save is filled, with five bytes that are no save file. The reply around it
        // is built with the game's own writers, so it reads well and the refusal has to come from
        // applying the file.
        files.autoSavedData = Platform::Bytes{0x00, 0xff, 0x13, 0x37, 0x80};
        const Tessaly::API::UserGameData::ResponseData answer{
            0, "", Corvane::Utility::GameDataJson::Write(files)};
        res.set_content(Tessaly::API::UserGameData::WireFormat::ToJson(answer), "application/json");
    });
    peer.Start();
    Platform::Testing::SetCloudEnvironment(peer.Url(""), credentials);
    game->Game().AutoSave();
    const auto before = ProgressBytes();
    const std::int32_t idBefore = DataManager::Id;
    const int startsBefore = game->gameStarts;

    AskCloud("CloudLoadButton");
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(PopupMainText(), "The game will restart to apply this. Continue?");
    TapPopupButton("OK");
    // No AwaitResult() here: the download is already in hand, so the failure must show right after
    // the tap.
    EXPECT_EQ(PopupMainText(), "The cloud load failed (INTERNAL_ERROR).");
    Corvane::Utility::PopupMessage* failure = Panel().OpenPopup();
    game->Driver().RunFor(0.5);
    EXPECT_EQ(Panel().OpenPopup(), failure) << "a second answer came";
    TapPopupButton("OK");
    EXPECT_EQ(Panel().OpenPopup(), nullptr);
    EXPECT_EQ(Panel().State(), State::Available);
    EXPECT_TRUE(Panel().IsShown());
    // Gives a restart that was wrongly scheduled time to show up in the count.
    game->Driver().RunFor(1);
    EXPECT_EQ(game->gameStarts, startsBefore) << "the game screen was entered again";
    EXPECT_EQ(DataManager::Id, idBefore);
    EXPECT_EQ(ProgressBytes(), before);
    EXPECT_EQ(requests, 1);
}

TEST_F(SettingsCloud, WaitingForAnAnswerRefusesASecondTapAndTheBackKey) {
    // Keeps the request unanswered, so the panel stays in its waiting state while the other
    // actions are tried.
    Platform::Testing::SilentListener silent;
    Platform::Testing::SetCloudEnvironment("http://127.0.0.1:" + std::to_string(silent.Port()),
                                           credentials);
    // Ends the unanswered request well before AwaitResult's limit of 30 seconds. The last argument
    // replaces a value that is already set.
    setenv("LANTERNFALL_CLOUD_TIMEOUT_SECONDS", "2", 1);
    AskCloud("CloudSaveButton");
    ASSERT_EQ(PopupMainText(), "Please wait...");
    Corvane::Utility::PopupMessage* waiting = Panel().OpenPopup();
    Tap(PanelButton("CloudSaveButton"));
    Tap(PanelButton("CloudLoadButton"));
    // Taps could be stopped by the popup lying over the buttons. These direct calls check that the
    // panel refuses as well.
    Panel().SaveGameData();
    Panel().LoadGameData();
    Panel().OnClickGameLink();
    Back();
    EXPECT_EQ(Panel().OpenPopup(), waiting);
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_FALSE(Panel().IsSliding());
    EXPECT_EQ(game->Game().QuitPopup(), nullptr);
    // The refused actions must not have broken the first request: it still ends with its own
    // result.
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(PopupMainText(), "The cloud save failed (NETWORK_ERROR).");
}

// Pictures for a person to look at: the panel in place, and a cloud result over it.
TEST_F(SettingsCloud, ThePanelAndACloudResultAreDrawnAndSaved) {
    // A value between the ends, so that the picture shows the slider away from its stops.
    DataManager::SetChatAppearingSpeed(3.5f);
    OpenPanel();
    const std::string panel = std::string(LF_BINARY_DIR) + "/settings-panel.png";
    ASSERT_TRUE(game->Driver().SaveFrame(panel)) << panel;
    EXPECT_TRUE(game->Driver().IsVisible(PanelButton("CloudSaveButton")));
    EXPECT_TRUE(game->Driver().IsVisible(Panel().VersionInfoText()));
    // A port where nothing listens gives a failure popup without starting the service.
    Platform::Testing::SetCloudEnvironment(
        "http://127.0.0.1:" + std::to_string(Platform::Testing::ClosedLoopbackPort()), credentials);
    Tap(PanelButton("CloudSaveButton"));
    TapPopupButton("OK");
    ASSERT_TRUE(AwaitResult());
    game->Driver().RunFor(0.5);
    const std::string result = std::string(LF_BINARY_DIR) + "/settings-cloud-result.png";
    ASSERT_TRUE(game->Driver().SaveFrame(result)) << result;
}

}  // namespace
