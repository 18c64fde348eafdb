// The cross-promotion catalogue: how it is read, where the game downloads from, which store
// links it opens, and the loader against a content server on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/net/HttpClient.h"
#include "services/gamelink/Controller.h"
#include "services/gamelink/GameLinkConfig.h"
#include "services/gamelink/GamesLinkData.h"
#include "services/gamelink/RecommendationGamesLinkGroup.h"
#include "services/gamelink/StoreLink.h"
#include "support/GameLinkCatalogueServer.h"
#include "support/HttpClientWait.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace Tessaly::RecommendationGamesLink::Core;

// The entries cover a full tile, one with missing fields and three unusual sizes. A number that
// cannot be used spoils only its own entry, whereas a Size that is no number at all refuses the
// whole catalogue, as the next test shows.
TEST(GamesLinkData, ReadsTheCatalogueByFieldName) {
    const auto data = GamesLinkData::Parse(R"({
        "enable": true, "version": 3,
        "datas": [
            {"GooglePlay": {"imageURL": "https://cdn/a.png", "linkAddress": "market://details?id=a.b"},
             "AppleAppStore": {"imageURL": "https://cdn/a-ios.png", "linkAddress": "https://apps/a"},
             "Size": 1},
            {"GooglePlay": {"imageURL": "https://cdn/b.png"}},
            {"Size": 2147483648},
            {"Size": 1.5},
            {"Size": -3, "AppleAppStore": null}
        ]})");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->enable);
    ASSERT_EQ(data->datas.size(), 5u);
    EXPECT_EQ(data->datas[0].GooglePlay.imageURL, "https://cdn/a.png");
    EXPECT_EQ(data->datas[0].GooglePlay.linkAddress, "market://details?id=a.b");
    EXPECT_EQ(data->datas[0].AppleAppStore.linkAddress, "https://apps/a");
    EXPECT_EQ(data->datas[0].Size, 1);
    EXPECT_EQ(data->datas[1].GooglePlay.linkAddress, "");
    EXPECT_EQ(data->datas[1].Size, 0) << "a missing size is a normal tile";
    // 2147483648 is 2^31, one more than a signed 32-bit integer can hold.
    EXPECT_EQ(data->datas[2].Size, -1) << "beyond 32 bits: not shown";
    EXPECT_EQ(data->datas[3].Size, -1) << "not a whole number: not shown";
    // A negative size that fits is kept as it is, not replaced by -1, and the null store beside it
    // counts as missing.
    EXPECT_EQ(data->datas[4].Size, -3);
    EXPECT_FALSE(GamesLinkData::Parse("{}")->enable) << "a missing switch is off";
}

TEST(GamesLinkData, RefusesWhatIsNotACatalogue) {
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // The loop includes i == MaxEntries, so it builds MaxEntries + 1 empty entries, one over the
    // limit. A comma goes before each entry but the first.
    const std::string many = [] {
        std::string entries;
        for (std::size_t i = 0; i <= GamesLinkData::MaxEntries; ++i) entries += (i ? ",{}" : "{}");
        return R"({"enable": true, "datas": [)" + entries + "]}";
    }();
    // Most cases put a wrong type in one field; the one with "enable" last lacks its closing
    // brace. In the last case the padding alone is MaxBytes long, so the text around it takes it
    // over the limit. Unknown fields are otherwise accepted, as "version" was above, so only the
    // length can refuse it.
    const std::string cases[] = {
        "",
        "garbage",
        "[]",
        R"({"enable": "yes"})",
        R"({"datas": {}})",
        R"({"datas": [1]})",
        R"({"datas": [{"GooglePlay": "https://x"}]})",
        R"({"datas": [{"GooglePlay": {"imageURL": 5}}]})",
        R"({"datas": [{"Size": "big"}]})",
        R"({"datas": [], "enable": true)",
        R"({"datas": )" + deep + "}",
        many,
        R"({"enable": true, "pad": ")" + std::string(GamesLinkData::MaxBytes, 'x') + R"("})",
    };
    for (const std::string& text : cases) {
        // The message is cut to 80 characters because some of the cases are very long.
        EXPECT_FALSE(GamesLinkData::Parse(text)) << text.substr(0, 80);
    }
}

TEST(GameLinkConfig, DownloadsOnlyFromHttpsOrALoopbackServerWhenAllowed) {
    GameLinkConfig strict;
    GameLinkConfig local;
    local.allowLoopbackHttp = true;
    // The two flags are the answers expected from the configurations of the same names.
    struct Case {
        const char* url;
        bool strict, local;
    };
    const Case cases[] = {
        {"https://cdn.example/a.png", true, true},
        {"HTTPS://cdn.example/a.png", true, true},
        {"http://127.0.0.1:8080/a.png", false, true},
        {"http://localhost/a.png", false, true},
        {"http://[::1]:99/a.png", false, true},
        {"http://cdn.example/a.png", false, false},
        {"http://127.0.0.1.evil.example/a.png", false, false},
        {"http://127.0.0.1@evil.example/a.png", false, false},
        {"https://user@cdn.example/a.png", false, false},
        {"file:///etc/passwd", false, false},
        {"ftp://cdn.example/a.png", false, false},
        {"https://", false, false},
        {"https://cdn.example/a b.png", false, false},
        {"https://cdn.example/a\n.png", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strict.IsFetchable(c.url), c.strict) << c.url;
        EXPECT_EQ(local.IsFetchable(c.url), c.local) << c.url;
    }
}

TEST(GameLinkConfig, ComesFromTheSettings) {
    setenv("LANTERNFALL_CONTENT_URL", "https://cdn.example/content/", 1);
    setenv("LANTERNFALL_CONTENT_ALLOW_LOOPBACK_HTTP", "1", 1);
    setenv("LANTERNFALL_SOCIAL_PAGE_URL", "https://social.example/lanternfall", 1);
    const GameLinkConfig config = GameLinkConfig::Load();
    EXPECT_EQ(config.CatalogueUrl(),
              "https://cdn.example/content/RecommendationGamesLink/Lanternfall/GameLink.json");
    // This call takes no configuration, so it has to be compared while the variables are still
    // set.
    EXPECT_EQ(Controller::GAME_LINK_NOTICE_URL(), config.CatalogueUrl());
    EXPECT_TRUE(config.allowLoopbackHttp);
    EXPECT_EQ(config.socialPageUrl, "https://social.example/lanternfall");
    // Environment variables belong to the whole process, so they are removed both for the unset
    // case below and for the tests that run later.
    for (const char* v : {"LANTERNFALL_CONTENT_URL", "LANTERNFALL_CONTENT_ALLOW_LOOPBACK_HTTP",
                          "LANTERNFALL_SOCIAL_PAGE_URL"})
        unsetenv(v);
    const GameLinkConfig unset = GameLinkConfig::Load();
    // Without a content address the result is empty, not the catalogue's path on its own, and an
    // empty address is not fetchable.
    EXPECT_EQ(unset.CatalogueUrl(), "");
    EXPECT_FALSE(unset.allowLoopbackHttp);
}

TEST(StoreLink, OpensOnlyHttpsPagesAndStoreAppLinks) {
    struct Case {
        const char* link;
        bool openable;
    };
    // A market link must be a details link whose id is a dotted application name. The id may
    // follow other parameters or precede a fragment, but each part of the name must be non-empty
    // and start with a letter, so com..corvane and com.1corvane fail. Other schemes are refused
    // whatever their case.
    const Case cases[] = {
        {"https://play.example/store/apps/details?id=a.b", true},
        {"HTTPS://play.example/x", true},
        {"market://details?id=com.corvane.tidewatch", true},
        {"market://details?hl=en&id=com.corvane.tidewatch", true},
        {"market://details?id=com.corvane.tidewatch#top", true},
        {"http://play.example/x", false},
        {"javascript:alert(1)", false},
        {"JavaScript://%0aalert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"mailto:someone@example.com", false},
        {"market://search?q=lanternfall", false},
        {"market://details?id=", false},
        {"market://details?id=nodots", false},
        {"market://details?id=com.corvane.tide watch", false},
        {"market://details?id=com..corvane", false},
        {"market://details?id=com.1corvane", false},
        {"market://details?id=com.corvane;reboot", false},
        {"https://play.example/\x01", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StoreLink::IsOpenable(c.link), c.openable) << c.link;
    EXPECT_EQ(StoreLink::MarketApplication("market://details?hl=en&id=com.corvane.tidewatch"),
              "com.corvane.tidewatch");
}

// Shares one HTTP client and one callback counter among the controller tests. Both belong to the
// fixture and so outlive the controllers made in the test bodies, which hold on to the client and
// whose callbacks capture this.
class GameLinkController : public ::testing::Test {
protected:
    GameLinkConfig Config(const std::string& base) {
        GameLinkConfig config;
        config.contentUrl = base;
        // The test servers speak plain http on loopback, which is refused unless this is set.
        config.allowLoopbackHttp = true;
        return config;
    }
    // Loads and waits for the one callback.
    bool LoadAndWait(Controller& controller) {
        // Starting from zero makes the wait depend on this load; a count left from an earlier one
        // would end it at once.
        calls = 0;
        controller.Load([this] { ++calls; });
        return Platform::Testing::PollUntil(http, [this] { return calls > 0; });
    }

    Platform::HttpClient http;
    int calls = 0;
};

TEST_F(GameLinkController, ReadsTheCatalogueWithTheTimeInTheQuery) {
    Platform::Testing::GameLinkCatalogueServer server;
    server.SetCatalogue(R"({"datas": [{"Size": 1}], "enable": true})");
    Controller controller(http, Config(server.BaseUrl()));
    // A fixed clock makes the query predictable: the server must see exactly 1798000000.
    controller.clock = [] { return std::int64_t(1798000000); };
    ASSERT_TRUE(LoadAndWait(controller));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(controller.gameLinkData);
    EXPECT_EQ(controller.gameLinkData->datas.size(), 1u);
    EXPECT_EQ(server.LastQuery(), "1798000000");
    // Loading again clears what was read and fetches anew.
    server.SetCatalogue("garbage");
    // Load is called directly here because the next line checks the state between the request and
    // its answer. The counter is not reset, so it goes from 1 to 2.
    controller.Load([this] { ++calls; });
    EXPECT_FALSE(controller.gameLinkData);
    ASSERT_TRUE(Platform::Testing::PollUntil(http, [this] { return calls == 2; }));
    // An unreadable catalogue still ends in the callback, but leaves the data empty.
    EXPECT_FALSE(controller.gameLinkData);
    EXPECT_EQ(server.CatalogueRequests(), 2);
}

TEST_F(GameLinkController, EveryFailureEndsInOneCallbackAndNoCatalogue) {
    Platform::Testing::SilentListener silent;
    Platform::Testing::LoopbackHttpServer statuses;
    statuses.Server().Get(".*", [](const httplib::Request&, httplib::Response& response) {
        // The body is a valid catalogue, so only the status can make this load fail.
        response.status = 503;
        response.set_content(R"({"datas": [], "enable": true})", "application/json");
    });
    statuses.Start();
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(Platform::Testing::ClosedLoopbackPort());
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(silent.Port());
    // In order: a port nobody listens on, a server that stays silent, one that answers 503, a
    // plain http host that is not loopback, and no address at all. The last two are not fetchable,
    // yet they must still call back.
    const std::string bases[] = {closed, silentUrl, statuses.Url(""), "http://cdn.example", ""};
    for (const std::string& base : bases) {
        Controller controller(http, Config(base));
        // Short limits keep the wait for the silent server brief.
        controller.totalTimeout = std::chrono::milliseconds(300);
        controller.connectTimeout = std::chrono::milliseconds(300);
        ASSERT_TRUE(LoadAndWait(controller)) << base;
        // One more poll gives a second callback the chance to show itself before the count is
        // checked.
        http.Poll();
        EXPECT_EQ(calls, 1) << base;
        EXPECT_FALSE(controller.gameLinkData) << base;
    }
}

TEST_F(GameLinkController, ALoadDroppedOrOutlivedNeverCallsBack) {
    Platform::Testing::GameLinkCatalogueServer server;
    server.SetCatalogue(R"({"datas": [], "enable": true})", 200);
    int first = 0;
    {
        // The inner block ends the controller's life while its last download is still running; the
        // counter sits outside so that it can be checked afterwards.
        Controller controller(http, Config(server.BaseUrl()));
        controller.Load([&] { ++first; });
        // A second load replaces the first, whose answer is dropped.
        ASSERT_TRUE(LoadAndWait(controller));
        EXPECT_EQ(first, 0);
        controller.Load([&] { ++first; });
        EXPECT_TRUE(controller.Loading());
    }
    // The controller went while its download was under way.
    EXPECT_EQ(http.InFlight(), 0u);
    // The pause leaves time for a late answer, and the poll after it would deliver one if the
    // request were still alive.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    http.Poll();
    EXPECT_EQ(first, 0);
}

// The button row: entry i on button i, each shown only once its picture arrived.
TEST_F(GameLinkController, TheButtonRowShowsTheEntriesWhosePicturesArrive) {
    using Tessaly::RecommendationGamesLink::View::LinkButton;
    using Tessaly::RecommendationGamesLink::View::RecommendationGamesLinkGroup;
    Platform::Testing::GameLinkCatalogueServer server;
    // Builds one catalogue entry as JSON around the server's own address, since its port is known
    // only at run time. The link is stored but never opened here.
    auto entry = [&](const char* picture, const char* link) {
        return R"({"GooglePlay": {"imageURL": ")" +
               server.Url(std::string("/pictures/") + picture) + R"(", "linkAddress": ")" + link +
               R"("}, "Size": 0})";
    };
    struct Case {
        std::string catalogue;
        std::vector<bool> shown;
    };
    // The first case has four entries for three buttons, so the fourth is left out. Its second
    // picture does not load, which hides button 1 without moving entry 2 up: shown are 0 and 2. In
    // the third case the entry is good but the switch is off, so nothing appears.
    const Case cases[] = {
        {R"({"enable": true, "datas": [)" + entry("good.png", "https://a") + "," +
             entry("broken.png", "https://b") + "," + entry("good.png", "https://c") + "," +
             entry("good.png", "https://d") + "]}",
         {true, false, true}},
        {R"({"enable": true, "datas": [)" + entry("good.png", "https://a") + "]}",
         {true, false, false}},
        {R"({"enable": false, "datas": [)" + entry("good.png", "https://a") + "]}",
         {false, false, false}},
        {"garbage", {false, false, false}},
    };
    for (const Case& c : cases) {
        server.SetCatalogue(c.catalogue);
        // A new group for each case keeps buttons shown by the previous catalogue from counting.
        RecommendationGamesLinkGroup group;
        std::vector<LinkButton*> buttons;
        // Each button sits on a node of its own below the group, so Start has to search deeper
        // than the group's direct children.
        for (int i = 0; i < 3; ++i)
            buttons.push_back(group.Add<Platform::Node>("Slot")->Add<LinkButton>());
        group.Start(http, Config(server.BaseUrl()));
        // The order matters as well as the set, because entry i goes to button i.
        ASSERT_EQ(group.linkButtons, buttons);
        // No poll has run yet, so no answer can have arrived and every button must still be
        // hidden.
        for (LinkButton* button : buttons) EXPECT_FALSE(button->ActiveSelf());
        // The catalogue's answer sends the pictures' requests at once: nothing in flight means
        // everything arrived.
        ASSERT_TRUE(Platform::Testing::PollUntil(http, [&] { return http.InFlight() == 0; }));
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->ActiveSelf(), c.shown[i])
                << c.catalogue.substr(0, 60) << " " << i;
            // A hidden button may or may not hold a picture; only a visible one is required to
            // have it.
            if (c.shown[i]) {
                EXPECT_NE(buttons[i]->Sprite(), nullptr);
            }
        }
        if (c.shown[0]) {
            EXPECT_EQ(buttons[0]->Data()->GooglePlay.linkAddress, "https://a");
        }
    }
}

}  // namespace
