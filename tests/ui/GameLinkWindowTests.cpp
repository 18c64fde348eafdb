// The cross-promotion window in the whole game, against a content server on loopback: what
// each catalogue shows, pictures that arrive, fail or never decode, the links a tile may open,
// tiles reused across showings, and the once-a-day rule across a change of date.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/device/Device.h"
#include "presentation/PopupMessageUtility.h"
#include "services/gamelink/GameLinkItem.h"
#include "services/gamelink/GameLinkWindow.h"
#include "state/DataManager.h"
#include "support/GameLinkCatalogueServer.h"
#include "ui/SettingUIComponent.h"

namespace {

using Corvane::Utility::DataManager;
using Corvane::Utility::PopupMessageUtility;
using Platform::Testing::GameLinkCatalogueServer;
using Tessaly::RecommendationGamesLink::View::GameLinkItem;
using Tessaly::RecommendationGamesLink::View::GameLinkWindow;
using UiTesting::GameHarness;
using Type = GameLinkItem::TYPE;

// TearDown unsets all of these, including the one SetUp does not set; unsetting an absent variable
// does no harm.
constexpr const char* Variables[] = {"LANTERNFALL_CONTENT_URL",
                                     "LANTERNFALL_CONTENT_ALLOW_LOOPBACK_HTTP",
                                     "LANTERNFALL_SOCIAL_PAGE_URL"};

// The arguments are pasted in without JSON escaping, so they must hold no quote or backslash. Size
// is written as a bare number, and the Apple addresses stay empty because the tests check the
// Google Play ones.
std::string Entry(const std::string& picture, const std::string& link, int size) {
    return R"({"GooglePlay": {"imageURL": ")" + picture + R"(", "linkAddress": ")" + link +
           R"("}, "AppleAppStore": {"imageURL": "", "linkAddress": ""}, "Size": )" +
           std::to_string(size) + "}";
}

// The separator is empty before the first entry, so two entries give "a, b" and an empty list
// gives a valid "datas": [].
std::string Catalogue(const std::vector<std::string>& entries, bool enable = true) {
    std::string datas;
    for (const std::string& entry : entries) datas += (datas.empty() ? "" : ", ") + entry;
    return R"({"datas": [)" + datas + R"(], "enable": )" + (enable ? "true" : "false") + "}";
}

// Each test starts inside a running game: SetUp fixes the date, points the game at the local
// server and plays to the game screen. A test then sets a catalogue, opens the window and looks at
// the tiles.
class GameLinkWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The once-a-day rule compares dates, so a fixed day keeps a run across midnight from
        // changing the result.
        Platform::Device::SetTodayForTests(Platform::LocalDate{2026, 12, 24});
        // The harness already exists here, but Start has not been called, so the start-up sees the
        // date and both variables. A failed assertion below skips the test body, while TearDown
        // still runs.
        setenv("LANTERNFALL_CONTENT_URL", server.BaseUrl().c_str(), 1);
        setenv("LANTERNFALL_CONTENT_ALLOW_LOOPBACK_HTTP", "1", 1);
        game->Start();
        ASSERT_TRUE(game->RunUntilReady());
        game->TapLoading();
        ASSERT_TRUE(game->RunUntilStarted());
    }
    void TearDown() override {
        // The environment belongs to the process and would otherwise carry over into the next
        // test.
        for (const char* variable : Variables) unsetenv(variable);
        Platform::Device::SetTodayForTests(std::nullopt);
    }

    // The file name selects the outcome the tests rely on: good.png arrives, slow.png arrives
    // late, and broken.png, oversize.png and missing.png leave the placeholder.
    std::string Picture(const char* name) { return server.Url(std::string("/pictures/") + name); }

    // Searches from the last child backwards, so the most recently added popup wins. Null means
    // that no live popup holds the window, which is how the tests check that it is closed.
    GameLinkWindow* Window() {
        Platform::Node* popups = PopupMessageUtility::Get().spawnTransform;
        for (std::size_t i = popups->ChildCount(); i-- > 0;) {
            Platform::Node* popup = popups->Child(i);
            // A destroyed popup can still be listed among the children, and without this check a
            // closed window would be found again.
            if (popup->IsDestroyed()) continue;
            if (auto* window = popup->Find<GameLinkWindow>("Background/Content/GameLinkWindow"))
                return window;
        }
        return nullptr;
    }
    // Returns the tiles in list order, or nothing when the window is closed. Inactive children are
    // left out, since a tile not in use must not count as shown.
    std::vector<GameLinkItem*> Tiles() {
        std::vector<GameLinkItem*> tiles;
        GameLinkWindow* window = Window();
        if (!window) return tiles;
        for (std::size_t i = 0; i < window->m_contentRect->ChildCount(); ++i) {
            auto* tile = dynamic_cast<GameLinkItem*>(window->m_contentRect->Child(i));
            if (tile && tile->ActiveSelf()) tiles.push_back(tile);
        }
        return tiles;
    }
    // Frames on the wall clock, as the window's downloads arrive in real time.
    bool RunUntil(const std::function<bool()>& done) {
        // The ten seconds bound the wait, so a download that never ends fails the test instead of
        // hanging it.
        return game->Driver().RunUntilOnWallClock(done, std::chrono::seconds(10));
    }
    // Says that loading has ended, not that it succeeded: the tests with a bad catalogue wait on
    // this as well.
    bool Loaded() {
        GameLinkWindow* window = Window();
        return window && window->Loader() && !window->Loader()->Loading();
    }
    // True once no tile is waiting, whether its picture arrived or failed; ShowsPlaceholder tells
    // the two apart. It is also true when there are no tiles at all, so wait for the catalogue or
    // a tile count first.
    bool PicturesSettled() {
        for (GameLinkItem* tile : Tiles())
            if (!tile->PendingPicture().empty()) return false;
        return true;
    }
    // The catalogue is awaited before the pictures, because with no tiles yet PicturesSettled
    // would hold at once. A failed assertion here leaves only this helper, and the calling test
    // carries on.
    void OpenAndLoad() {
        PopupMessageUtility::Get().ShowGameLinkWindow();
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return Loaded(); }));
        ASSERT_TRUE(RunUntil([this] { return PicturesSettled(); }));
        game->Driver().RunFrames(2);
    }
    // Closes through the window's own handler, then runs two frames before checking that it is
    // gone.
    void Close() {
        GameLinkWindow* window = Window();
        ASSERT_NE(window, nullptr);
        window->OnClockClose();
        game->Driver().RunFrames(2);
        EXPECT_EQ(Window(), nullptr);
    }

    // Declared before the game, so it is destroyed after it and the game has its server for as
    // long as it lives.
    GameLinkCatalogueServer server;
    // Held by pointer so that a test can replace the game with one built from other options.
    std::unique_ptr<GameHarness> game = std::make_unique<GameHarness>();
};

// Sizes 1, 2, 0, -1 and 1 go in. Size 1 becomes BIG and 0 becomes NORMAL, while 2 and -1 give no
// tile, which leaves a, c and e in that order.
TEST_F(GameLinkWindowTest, TilesFollowTheCatalogueOrderAndSkipUnknownSizes) {
    server.SetCatalogue(Catalogue({Entry(Picture("good.png"), "https://store.example/a", 1),
                                   Entry(Picture("good.png"), "https://store.example/b", 2),
                                   Entry(Picture("good.png"), "https://store.example/c", 0),
                                   Entry(Picture("good.png"), "https://store.example/d", -1),
                                   Entry(Picture("good.png"), "https://store.example/e", 1)}));
    OpenAndLoad();
    const auto tiles = Tiles();
    // This has to stop the test on a mismatch, since the loop below uses the tile index to read
    // the three expected rows.
    ASSERT_EQ(tiles.size(), 3u);
    const std::pair<Type, const char*> expected[] = {{Type::BIG, "https://store.example/a"},
                                                     {Type::NORMAL, "https://store.example/c"},
                                                     {Type::BIG, "https://store.example/e"}};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->m_type, expected[i].first) << i;
        ASSERT_TRUE(tiles[i]->m_data) << i;
        EXPECT_EQ(tiles[i]->m_data->GooglePlay.linkAddress, expected[i].second) << i;
        EXPECT_FALSE(tiles[i]->ShowsPlaceholder()) << "the picture arrived for tile " << i;
        EXPECT_EQ(tiles[i]->LocalScale().x, 1.0f);
    }
    // Stacked top to bottom in that order, apart, inside the list.
    EXPECT_GT(tiles[0]->CanvasRect().y, tiles[1]->CanvasRect().y);
    // Canvas y grows upwards, so the tile higher on the screen has the larger value.
    EXPECT_GT(tiles[1]->CanvasRect().y, tiles[2]->CanvasRect().y);
    EXPECT_TRUE(game->Driver().IsVisible(*tiles[0]->m_button));
    // The time is in the query, so no cache on the way answers with yesterday's catalogue.
    EXPECT_FALSE(server.LastQuery().empty());
}

// Both entries are valid and would give two tiles, so the single empty one can only come from the
// enable flag.
TEST_F(GameLinkWindowTest, ASwitchedOffCatalogueShowsOnlyTheEmptyTile) {
    server.SetCatalogue(Catalogue({Entry(Picture("good.png"), "https://store.example/a", 0),
                                   Entry(Picture("good.png"), "https://store.example/b", 1)},
                                  false));
    OpenAndLoad();
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0]->m_type, Type::EMPTY);
    EXPECT_FALSE(tiles[0]->m_data);
    ASSERT_NE(tiles[0]->m_text, nullptr);
    EXPECT_EQ(tiles[0]->m_text->String(), "Nothing here yet.");
    tiles[0]->OnClick();
    // Asking for no minimum makes OpenedUrls wait a short while, so a link opened late would still
    // be caught.
    EXPECT_TRUE(game->OpenedUrls().empty());
}

// Whatever the server does wrong, the window opens, shows nothing and the game goes on.
TEST_F(GameLinkWindowTest, ACatalogueThatFailsShowsAnEmptyWindow) {
    struct Case {
        const char* what;
        std::string body;
    };
    // The bodies break at different depths: text that is not JSON, a string where the list
    // belongs, a number where an entry belongs, and no body at all. The oversize one is well
    // formed, with 3000 valid entries and over 400,000 characters, so only its length can be the
    // reason it is refused.
    const Case cases[] = {
        {"garbage", "<html>not a catalogue"},
        {"a value of the wrong kind", R"({"datas": "many", "enable": true})"},
        {"an entry of the wrong kind", R"({"datas": [7], "enable": true})"},
        {"oversize", Catalogue(std::vector<std::string>(
                         3000, Entry(Picture("good.png"), "https://store.example/x", 0)))},
        {"empty", ""},
    };
    // All cases run in the same game, so each one also shows that the failure before it did not
    // stop the window from opening and loading again.
    for (const Case& c : cases) {
        server.SetCatalogue(c.body);
        OpenAndLoad();
        EXPECT_TRUE(Tiles().empty()) << c.what;
        // No data and no tile sets a failed load apart from a switched-off catalogue, which shows
        // the empty tile.
        EXPECT_FALSE(Window()->Loader()->gameLinkData) << c.what;
        Close();
    }
    // The same window fills once the server mends its ways.
    server.SetCatalogue(Catalogue({Entry(Picture("good.png"), "https://store.example/a", 0)}));
    OpenAndLoad();
    EXPECT_EQ(Tiles().size(), 1u);
}

TEST_F(GameLinkWindowTest, ASlowCatalogueFillsTheWindowWhenItArrives) {
    server.SetCatalogue(Catalogue({Entry(Picture("slow.png"), "https://store.example/a", 0)}), 500);
    // Opened directly because OpenAndLoad would wait until everything has settled and miss the
    // states in between: no tile, then a tile with its placeholder, then the picture.
    PopupMessageUtility::Get().ShowGameLinkWindow();
    game->Driver().RunFrames(3);
    EXPECT_TRUE(Tiles().empty());
    ASSERT_TRUE(RunUntil([this] { return Tiles().size() == 1; }));
    EXPECT_TRUE(Tiles()[0]->ShowsPlaceholder()) << "the slow picture is still on its way";
    ASSERT_TRUE(RunUntil([this] { return !Tiles()[0]->ShowsPlaceholder(); }));
}

// Five entries fail in different ways: three pictures from the server, a file address and a plain
// http address on another host. The good one comes last, to show that failures ahead of it do not
// hold it up.
TEST_F(GameLinkWindowTest, APictureThatFailsLeavesThePlaceholder) {
    server.SetCatalogue(
        Catalogue({Entry(Picture("broken.png"), "https://store.example/a", 0),
                   Entry(Picture("oversize.png"), "https://store.example/b", 0),
                   Entry(Picture("missing.png"), "https://store.example/c", 0),
                   Entry("file:///etc/passwd", "https://store.example/d", 0),
                   Entry("http://192.0.2.1/picture.png", "https://store.example/e", 0),
                   Entry(Picture("good.png"), "https://store.example/f", 0)}));
    OpenAndLoad();
    const auto tiles = Tiles();
    // A picture that fails costs the entry its picture, not its tile.
    ASSERT_EQ(tiles.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(tiles[i]->ShowsPlaceholder()) << i;
        // The placeholder is a real sprite, so the image is not left blank.
        ASSERT_NE(tiles[i]->m_image->Sprite(), nullptr) << i;
    }
    EXPECT_FALSE(tiles[5]->ShowsPlaceholder());
}

// Tiles 0 to 4 carry links that must be refused and tiles 5 and 6 links that must open. The plain
// http link goes to the same host as the accepted https one, so the scheme alone decides between
// them.
TEST_F(GameLinkWindowTest, OnlyHttpsAndStoreLinksAreOpened) {
    server.SetCatalogue(
        Catalogue({Entry(Picture("good.png"), "javascript:alert(1)", 0),
                   Entry(Picture("good.png"), "file:///etc/passwd", 0),
                   Entry(Picture("good.png"), "http://store.example/plain", 0),
                   Entry(Picture("good.png"), "market://details?id=x;rm -rf", 0),
                   Entry(Picture("good.png"), "intent://scan/#Intent;end", 0),
                   Entry(Picture("good.png"), "https://store.example/game", 0),
                   Entry(Picture("good.png"), "market://details?id=com.corvane.tidewatch", 0)}));
    OpenAndLoad();
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 7u);
    game->Driver().Tap(*tiles[0]->m_button);
    for (std::size_t i = 1; i < 5; ++i) tiles[i]->OnClick();
    // Must come before the valid links are clicked, because the record is cumulative and would no
    // longer be empty.
    EXPECT_TRUE(game->OpenedUrls().empty());
    tiles[5]->OnClick();
    tiles[6]->OnClick();
    // Each link goes to its own handler process, so they may be noted in either order.
    std::vector<std::string> opened = game->OpenedUrls(2);
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.corvane.tidewatch",
                          "https://store.example/game"}));
}

TEST_F(GameLinkWindowTest, TilesAreReusedAcrossShowingsWithTheirPlaceholderBack) {
    server.SetCatalogue(Catalogue({Entry(Picture("good.png"), "https://store.example/a", 0),
                                   Entry(Picture("good.png"), "https://store.example/b", 0)}));
    OpenAndLoad();
    // The pointers are kept to compare identities after the window has been closed and opened
    // again.
    const std::vector<GameLinkItem*> first = Tiles();
    ASSERT_EQ(first.size(), 2u);
    Close();
    const int requests = server.CatalogueRequests();
    // The second picture fails on purpose: if a reused tile kept its old state, good.png from the
    // first showing would still be there and the placeholder check would fail.
    server.SetCatalogue(Catalogue({Entry(Picture("broken.png"), "https://store.example/c", 0)}));
    OpenAndLoad();
    EXPECT_EQ(server.CatalogueRequests(), requests + 1) << "every showing downloads again";
    const auto second = Tiles();
    ASSERT_EQ(second.size(), 1u);
    // Either of the two is accepted, since the order in which tiles come back out of the pool is
    // not part of the rule.
    EXPECT_TRUE(second[0] == first[0] || second[0] == first[1]) << "a pooled tile was reused";
    EXPECT_TRUE(second[0]->ShowsPlaceholder()) << "not the picture of the game it showed before";
    EXPECT_EQ(second[0]->m_data->GooglePlay.linkAddress, "https://store.example/c");
}

TEST_F(GameLinkWindowTest, TheSettingsEntryOpensTheWindowAndItsButtonClosesIt) {
    server.SetCatalogue(Catalogue({Entry(Picture("good.png"), "https://store.example/a", 0)}));
    auto& panel = *game->Game().settingUIComponent;
    panel.Show();
    // The panel slides in, and a tap aimed at a button still moving could miss it.
    ASSERT_TRUE(game->RunUntil([&] { return panel.IsShown() && !panel.IsSliding(); }, 5));
    game->Driver().Tap(*panel.Panel().Find("Body/GameLinkButton"));
    ASSERT_NE(Window(), nullptr);
    // The tile count is checked first, because PicturesSettled is also true for an empty list.
    ASSERT_TRUE(RunUntil([this] { return Tiles().size() == 1 && PicturesSettled(); }));
    // Three steps up undo the path used in Window(): from GameLinkWindow to Content, to
    // Background, to the popup itself.
    auto* popup =
        dynamic_cast<Corvane::Utility::PopupMessage*>(Window()->Parent()->Parent()->Parent());
    ASSERT_NE(popup, nullptr);
    // Uses the popup's own button, a different way out from the handler that Close calls, and it
    // must count as closed for the day too.
    game->Driver().Tap(*popup->buttons[0]);
    game->Driver().RunFrames(2);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(DataManager::EnableShowGameLink()) << "closed today";
}

// The window offers itself when the game screen is entered, at most once a day: closing it
// keeps it away for the rest of that day, and the next day it comes back.
TEST_F(GameLinkWindowTest, TheWindowOpensByItselfOnceADay) {
    // A game saved in the chat, not on a prologue page (which is shown instead of the window).
    game.reset();
    UiTesting::GameHarnessOptions options;
    options.savedChatId = 10000300;
    // The earlier harness is already gone by now. Were it still alive, its destructor would run
    // after the new one was built and undo the process-wide settings the new one relies on.
    game = std::make_unique<GameHarness>(options);
    // Plays from the loading screen into the game. A new harness is already booted, so its first
    // entry needs no restart. A failed assertion leaves only the lambda, not the test.
    auto enter = [this](bool restart) {
        if (restart) game->Restart();
        game->Start();
        ASSERT_TRUE(game->RunUntilReady());
        game->TapLoading();
        ASSERT_TRUE(game->RunUntilStarted());
    };
    // The four entries run in this order: on the 24th nothing, then the window, which is closed,
    // then nothing, and on the 25th the window again. Each restart forgets memory, so the day of
    // the last showing has to be read back from the data directory.
    enter(false);
    EXPECT_EQ(Window(), nullptr) << "the first start only notes the day before as the last showing";
    enter(true);
    ASSERT_NE(Window(), nullptr) << "the second entry of the day shows it";
    ASSERT_TRUE(RunUntil([this] { return Loaded(); }));
    Close();
    enter(true);
    EXPECT_EQ(Window(), nullptr) << "closed today";
    // Changed before the restart, so the whole of the next start-up runs on the new date.
    Platform::Device::SetTodayForTests(Platform::LocalDate{2026, 12, 25});
    enter(true);
    EXPECT_NE(Window(), nullptr) << "a new day";
}

}  // namespace
