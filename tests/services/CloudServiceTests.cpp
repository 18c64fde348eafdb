// The cloud save end to end: the game's client against the real lanternfall-cloud program on
// loopback, once on SQLite and once on a throwaway PostgreSQL server, the same tests on both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CloudTestSupport.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/Device.h"
#include "services/CloudSaveFlow.h"
#include "services/GameDataJson.h"
#include "services/GameServiceSDKAdapter.h"
#include "services/ResultCode.h"
#include "services/WireFormat.h"
#include "state/StateFixture.h"
#include "support/CloudServiceProcess.h"
#include "support/LoopbackHttpServer.h"
#include "support/PostgresServer.h"
#include "support/TempDirectory.h"

namespace {

using Corvane::Utility::CloudSaveFlow;
using Corvane::Utility::DataManager;
using Corvane::Utility::GameServiceSDKAdapter;
using Platform::Testing::CloudServiceProcess;
using Platform::Testing::PostgresServer;
using Platform::Testing::RecordingCloudListener;
using Tessaly::API::UserGameData::ResultCode;
using Tessaly::API::UserGameData::ResultCodeName;

// The test parameter. SetUp turns it into a started PostgresServer or none, and from then on the
// tests look at whether postgres is set, not at this value.
enum class Backend { SQLite, PostgreSQL };

// GoogleTest finds this by argument-dependent lookup when it prints a parameter in a test listing
// or a failure, so it has to stay in the same namespace as Backend. Without it the value would be
// printed as raw bytes.
void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::SQLite ? "SQLite" : "PostgreSQL");
}

// Supplies the last part of the test name, as in Storage/CloudServiceTest.<test>/SQLite.
// GoogleTest accepts just letters, digits and underscores here, and the names within one
// instantiation must differ.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

// Holds what one test needs: a scratch directory, the credentials, the store, the service process
// and a client. A test calls StartService first, because that call also tells the game where the
// service is; SaveNow and LoadNow then behave like blocking calls. GoogleTest builds a new fixture
// for each test, so no database or service is carried over.
class CloudServiceTest : public Platform::Testing::StateTest,
                         public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // Environment variables belong to the whole test process, so settings from the shell or an
        // earlier test are dropped before a test sets its own.
        Platform::Testing::ClearCloudEnvironment();
        if (GetParam() == Backend::PostgreSQL) {
            // GTEST_SKIP returns from SetUp and keeps the test body from running, but TearDown
            // still runs. At that point postgres and service are both null, and resetting a null
            // pointer does nothing.
            if (!PostgresServer::BinDirectory()) {
                GTEST_SKIP() << "PostgreSQL's server programs (initdb, pg_ctl under "
                                "/usr/lib/postgresql) are not installed; scripts/install-deps "
                                "installs them";
            }
            postgres = std::make_unique<PostgresServer>();
        }
    }
    void TearDown() override {
        // The service goes first, while its database server, unless the test already removed it,
        // is still held by the fixture until the members are destroyed.
        service.reset();
        Platform::Testing::ClearCloudEnvironment();
        StateTest::TearDown();
    }

    // Starts the service with the test's credentials and points the game at it.
    CloudServiceProcess& StartService(std::vector<std::string> arguments = {}) {
        // The credentials and the PostgreSQL connection string are handed over in the child's
        // environment, while the SQLite path goes on its command line.
        std::map<std::string, std::string> environment = {
            {"LANTERNFALL_CLOUD_GAME_SERVICE_ID", credentials.gameServiceId},
            {"LANTERNFALL_CLOUD_SERVICE_PASSWORD", credentials.servicePassword}};
        if (postgres) {
            environment["LANTERNFALL_CLOUD_POSTGRES"] = postgres->ConnectionString();
        } else {
            arguments.insert(arguments.end(), {"--sqlite", (work / "cloud.db").string()});
        }
        service = std::make_unique<CloudServiceProcess>(
            std::filesystem::path(LF_BINARY_DIR) / "bin" / "lanternfall-cloud",
            work / "service.log", arguments, environment);
        // Checks that the service opened the store this run is meant to cover. Otherwise a
        // PostgreSQL run that ended up on SQLite could pass unnoticed.
        EXPECT_NE(service->Log().find(postgres ? "(postgresql)" : "(sqlite "), std::string::npos)
            << service->Log();
        // The address is asked of the started process, so this can't move above its construction.
        // Tests later change these settings between calls on the same adapter and expect the next
        // call to follow them.
        Platform::Testing::SetCloudEnvironment(service->Url(), credentials);
        return *service;
    }

    // Turns the callback into a return value by driving http until the listener has one answer.
    // The checks are EXPECT because GoogleTest's ASSERT macros work just in functions returning
    // void. If no answer came, the failure is already recorded and a default response is returned,
    // so the empty vector is not indexed.
    Platform::Testing::ResponseData SaveNow() {
        RecordingCloudListener listener;
        adapter.SaveGameDataToServer(listener);
        EXPECT_TRUE(Platform::Testing::AwaitCalls(http, listener, 1));
        EXPECT_EQ(listener.calls.size(), 1u);
        return listener.calls.empty() ? Platform::Testing::ResponseData{}
                                      : listener.calls[0].response;
    }
    Platform::Testing::ResponseData LoadNow() {
        RecordingCloudListener listener;
        adapter.LoadGameDataFromServer(listener);
        EXPECT_TRUE(Platform::Testing::AwaitCalls(http, listener, 1));
        EXPECT_EQ(listener.calls.size(), 1u);
        return listener.calls.empty() ? Platform::Testing::ResponseData{}
                                      : listener.calls[0].response;
    }

    // The same device after its data directory was wiped: only its identifier is left.
    void MoveToFreshDataDirectory(const std::filesystem::path& fresh) {
        // The service tells devices apart by this identifier, so it must be carried over or the
        // load would come back as EmptyGameData. Both SaveStore and DataDirectory are then moved,
        // so that neither keeps using the old directory.
        std::filesystem::copy_file(dir.Path() / "device-id", fresh / "device-id");
        Platform::SaveStore::SetDirectory(fresh);
        Platform::DataDirectory::Set(fresh);
        Restart();
        SetCharacterTable(CharacterCount);
    }

    // Expectations compare names instead of numbers, so a failure shows for instance SERVER_ERROR
    // and not a bare code.
    static std::string Name(std::int32_t code) { return ResultCodeName(code); }

    Platform::Testing::TempDirectory work{"cloudservice"};
    Platform::Testing::CloudCredentials credentials;
    // Null on SQLite, which is how StartService and the log test recognise that store. Members are
    // destroyed in reverse order, so being declared above service makes the database outlive the
    // process that uses it.
    std::unique_ptr<PostgresServer> postgres;
    std::unique_ptr<CloudServiceProcess> service;
    // Declared above adapter because members are initialised in declaration order and the adapter
    // is built from this client.
    Platform::HttpClient http;
    GameServiceSDKAdapter adapter{http};
};

// Checks the round trip twice: first the three progress files are compared as raw bytes, then the
// game loads them and must see the same progress. The byte check alone would not show that the
// game can resume from them.
TEST_P(CloudServiceTest, ASavedGameComesBackByteForByteOnAFreshDataDirectoryAndResumes) {
    StartService();
    Platform::Testing::WriteSomeProgress();
    std::map<std::string, Platform::Bytes> saved;
    for (const char* file :
         {DataManager::AutoSavedGameDataFile, DataManager::OnChapterStartGameDataFile,
          DataManager::CollectableItemDataFile}) {
        saved[file] = Platform::SaveStore::LoadRawBytes(file);
    }
    const auto answer = SaveNow();
    ASSERT_EQ(Name(answer.ResultCode), "SUCCESS") << answer.Description;

    Platform::Testing::TempDirectory fresh("fresh");
    MoveToFreshDataDirectory(fresh.Path());
    // Proves the new directory starts without the save, so the matching bytes further down can't
    // be leftovers.
    ASSERT_FALSE(Platform::SaveStore::FileExists(DataManager::AutoSavedGameDataFile));
    CloudSaveFlow flow(adapter);
    std::vector<Platform::Testing::ResponseData> answers;
    ASSERT_TRUE(flow.StartLoad([&](const auto& r) { answers.push_back(r); }));
    ASSERT_TRUE(Platform::Testing::PollUntil(http, [&] { return !answers.empty(); }));
    ASSERT_EQ(Name(answers[0].ResultCode), "SUCCESS") << answers[0].Description;
    // An empty optional means the download was applied without an error. The files are read back
    // after this step.
    ASSERT_EQ(flow.ApplyDownload(), std::nullopt);

    for (const auto& [file, bytes] : saved) {
        EXPECT_EQ(Platform::SaveStore::LoadRawBytes(file), bytes) << file;
    }
    // Settings are not among the three files that travel, so restoring a game must not create a
    // settings file on the new device.
    EXPECT_FALSE(Platform::SaveStore::FileExists(DataManager::SettingFile));
    Restart();
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    // These are the values WriteSomeProgress left behind. They are checked after Restart and
    // LoadGameData, so they have to come from the restored files.
    EXPECT_EQ(DataManager::Id, 20000345);
    EXPECT_EQ(DataManager::Route, 4002);
    EXPECT_EQ(DataManager::GetCharacterStat(1), 42);
    EXPECT_TRUE(DataManager::GetCharacterState(2));
    EXPECT_TRUE(DataManager::GetAchievementState(3));
    EXPECT_TRUE(DataManager::GetHistoryState(7));
    EXPECT_TRUE(DataManager::GetEventContains(123));
    std::vector<Corvane::Data::SavedChatData> log;
    DataManager::LoadChatData(log, -1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_P(CloudServiceTest, TheLatestSaveOfEachDeviceIsKeptApartFromOtherDevices) {
    StartService();
    // Has to be the first request, while the store is still empty: a device without a save gets
    // its own result code, not an error of the transport.
    EXPECT_EQ(Name(LoadNow().ResultCode), "EmptyGameData");
    EXPECT_EQ(Name(SaveNow().ResultCode), "EmptyGameData");  // no progress files to keep

    Platform::Testing::WriteSomeProgress();
    ASSERT_EQ(Name(SaveNow().ResultCode), "SUCCESS");
    // Changes the progress so that the second save differs from the first. The load must then
    // return the second one, which shows that a later save replaces the earlier one for the same
    // device.
    DataManager::Id = 30000777;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    const Platform::Bytes latest =
        Platform::SaveStore::LoadRawBytes(DataManager::AutoSavedGameDataFile);
    ASSERT_EQ(Name(SaveNow().ResultCode), "SUCCESS");
    const auto loaded = LoadNow();
    ASSERT_EQ(Name(loaded.ResultCode), "SUCCESS");
    EXPECT_EQ(Corvane::Utility::GameDataJson::Read(loaded.GameData).autoSavedData, latest);
    EXPECT_NE(loaded.Description.find("saved at "), std::string::npos) << loaded.Description;

    // Another device has nothing saved.
    std::filesystem::remove(dir.Path() / "device-id");
    // Removing the file is half the step; the identifier held in memory has to be dropped too
    // before the next request can go out as a different device.
    Platform::Device::ForgetIdentifierForTests();
    EXPECT_EQ(Name(LoadNow().ResultCode), "EmptyGameData");
}

// Each case spoils one credential and leaves the other right, so the two refusals can be told
// apart by their result codes.
TEST_P(CloudServiceTest, AWrongKeyOrGameIsRefusedAndNothingIsStoredOrChangedLocally) {
    StartService();
    Platform::Testing::WriteSomeProgress();
    const auto before = Platform::Testing::SnapshotProgress();
    struct Case {
        Platform::Testing::CloudCredentials credentials;
        std::string expected;
    };
    Platform::Testing::CloudCredentials wrongKey = credentials;
    wrongKey.servicePassword = "not-the-service-password-at-all!";
    Platform::Testing::CloudCredentials wrongGame = credentials;
    wrongGame.gameServiceId = "00000000-0000-4000-8000-000000000000";
    for (const Case& c :
         {Case{wrongKey, "InvalidGameServiceAuth"}, Case{wrongGame, "InvalidGameServiceID"}}) {
        Platform::Testing::SetCloudEnvironment(service->Url(), c.credentials);
        EXPECT_EQ(Name(SaveNow().ResultCode), c.expected);
        EXPECT_EQ(Name(LoadNow().ResultCode), c.expected);
        // Compared after both calls of each case, so neither a refused save nor a refused load may
        // touch the local files.
        EXPECT_EQ(Platform::Testing::SnapshotProgress(), before);
    }
    // With the right credentials back, an empty answer shows that neither refused save reached the
    // store. Had one been kept, this load would answer SUCCESS.
    Platform::Testing::SetCloudEnvironment(service->Url(), credentials);
    EXPECT_EQ(Name(LoadNow().ResultCode), "EmptyGameData");
}

// Builds request bodies by hand and posts them past the adapter, to reach checks in the service
// that the game's own requests would not trigger.
TEST_P(CloudServiceTest, RequestsTheGameNeverSendsAreAnsweredWithTheirResultCode) {
    // The limit is low enough for the 5,002-character GameData case to pass it, and high enough
    // for the other bodies.
    StartService({"--max-body-bytes", "4096"});
    using Tessaly::API::UserGameData::RequestLoadData;
    using Tessaly::API::UserGameData::RequestSaveData;
    using Tessaly::API::UserGameData::WireFormat;
    const std::string key = Tessaly::Library::Encryption().Encrypt(credentials.gameServiceId,
                                                                   credentials.servicePassword);
    // A request the service accepts, filled in by position. The 9 is the KeyID: the case that
    // changes it to 8 is refused with InvalidGameServiceAuthID.
    RequestSaveData good{credentials.gameServiceId,  "device-1", "", "",
                         R"({"autoSavedData":[1]})", key,        9,  {}};
    // Works on a copy of good, so every case built with it differs by just the one change it makes
    // and its result can be put down to that change.
    auto with = [&](auto change) {
        RequestSaveData request = good;
        change(request);
        return WireFormat::ToJson(request);
    };
    struct Case {
        std::string endpoint;
        std::string body;
        std::string expected;  // a result code name, or "HTTP <status>"
    };
    // Order matters near the end: the unchanged save must come before the load for device-1, which
    // would otherwise find nothing. In the GameData cases, an empty string counts as
    // EmptyGameData, a JSON array is refused because an object is expected, and 999 is refused
    // because it does not fit in a byte.
    const std::vector<Case> cases = {
        {"save", "not json", "RequestInvalid"},
        {"save", R"({"GameServiceId":")" + credentials.gameServiceId + R"("})", "RequestInvalid"},
        {"save", with([](auto& r) { r.KeyID = 8; }), "InvalidGameServiceAuthID"},
        {"save", with([](auto& r) { r.Email = "player@example.test"; }), "InvalidAccount"},
        {"save", with([](auto& r) { r.AppUUID = ""; }), "RequestInvalid"},
        {"save", with([](auto& r) { r.AppUUID = std::string(129, 'a'); }), "RequestInvalid"},
        {"save", with([](auto& r) { r.GameData = ""; }), "EmptyGameData"},
        {"save", with([](auto& r) { r.GameData = "[1,2]"; }), "RequestInvalid"},
        {"save", with([](auto& r) { r.GameData = R"({"autoSavedData":[999]})"; }),
         "RequestInvalid"},
        {"save", with([](auto& r) { r.GameData = std::string(5000, ' ') + "{}"; }), "HTTP 413"},
        {"save", with([](auto&) {}), "SUCCESS"},
        {"load",
         WireFormat::ToJson(
             RequestLoadData{credentials.gameServiceId, "device-1", "", "", key, 9, {}}),
         "SUCCESS"},
        {"load",
         WireFormat::ToJson(RequestLoadData{
             credentials.gameServiceId, "device-1", "", "", "x" + key.substr(1), 9, {}}),
         "InvalidGameServiceAuth"},
    };
    for (const Case& c : cases) {
        Platform::HttpResponse response;
        bool done = false;
        http.Send(Platform::HttpRequest::PostJson(
                      service->Url() + "/v1/userGameData/" + c.endpoint + "/", c.body),
                  [&](const Platform::HttpResponse& r) {
                      response = r;
                      done = true;
                  });
        // The callback writes to response and done by reference, so the loop waits here before
        // using them or letting them go out of scope.
        ASSERT_TRUE(Platform::Testing::PollUntil(http, [&] { return done; }));
        // Refusals by result code arrive with HTTP 200 and the code in the body, so for 200 the
        // text is replaced by the code's name. Another status stays as it is, such as "HTTP 413"
        // for the body that is too large.
        std::string got = "HTTP " + std::to_string(response.status);
        if (response.status == 200) {
            const auto answer = WireFormat::ParseResponseData(response.body);
            ASSERT_TRUE(answer) << response.body;
            got = Name(answer->ResultCode);
        }
        // Shows at most 120 characters of the body, since one case carries thousands of spaces.
        EXPECT_EQ(got, c.expected) << c.endpoint << " " << c.body.substr(0, 120);
    }
}

TEST_P(CloudServiceTest, ManyDevicesSavingAtOnceEachGetBackTheirOwnLatestSave) {
    StartService();
    using Tessaly::API::UserGameData::RequestLoadData;
    using Tessaly::API::UserGameData::RequestSaveData;
    using Tessaly::API::UserGameData::WireFormat;
    const std::string key = Tessaly::Library::Encryption().Encrypt(credentials.gameServiceId,
                                                                   credentials.servicePassword);
    // Makes data that names its owner: the length gives the device and the byte value gives the
    // round. Device 3 in round 2 is 103 bytes of value 2, so a mix-up between devices and a stale
    // round are both visible.
    auto files = [](int device, int round) {
        DataManager::GameDataContainer container;
        container.autoSavedData = Platform::Bytes(100 + device, static_cast<std::uint8_t>(round));
        return Corvane::Utility::GameDataJson::Write(container);
    };
    // Sends without waiting and later appends "<result name>|<GameData>" to into, or the HTTP
    // status if the body can't be parsed. The vector is captured by reference, so it must stay
    // alive until the answer has come.
    auto post = [&](const std::string& endpoint, std::string body, std::vector<std::string>& into) {
        http.Send(Platform::HttpRequest::PostJson(
                      service->Url() + "/v1/userGameData/" + endpoint + "/", std::move(body)),
                  [&into](const Platform::HttpResponse& r) {
                      const auto answer = WireFormat::ParseResponseData(r.body);
                      into.push_back(answer ? Name(answer->ResultCode) + "|" + answer->GameData
                                            : "HTTP " + std::to_string(r.status));
                  });
    };
    constexpr int Devices = 24;
    std::vector<std::string> saves;
    // The 24 saves of a round are sent without waiting for one another, which is what puts the
    // store under concurrent writes.
    for (int round = 1; round <= 2; ++round) {
        for (int d = 0; d < Devices; ++d) {
            post("save",
                 WireFormat::ToJson(RequestSaveData{credentials.gameServiceId,
                                                    "device-" + std::to_string(d),
                                                    "",
                                                    "",
                                                    files(d, round),
                                                    key,
                                                    9,
                                                    {}}),
                 saves);
        }
        // The count runs on over the rounds: 24 answers after the first, 48 after the second.
        // Waiting before the next round fixes the order of a device's two saves; if they
        // overlapped, either could end up as the latest.
        ASSERT_TRUE(Platform::Testing::PollUntil(
            http, [&] { return saves.size() == static_cast<std::size_t>(round * Devices); }));
    }
    // A save's answer carries no game data, so nothing follows the separator.
    for (const std::string& answer : saves) EXPECT_EQ(answer, "SUCCESS|");
    std::vector<std::string> loads;
    for (int d = 0; d < Devices; ++d) {
        std::vector<std::string> one;
        post("load",
             WireFormat::ToJson(RequestLoadData{
                 credentials.gameServiceId, "device-" + std::to_string(d), "", "", key, 9, {}}),
             one);
        ASSERT_TRUE(Platform::Testing::PollUntil(http, [&] { return !one.empty(); }));
        // Round 2 must win for each device, with that device's own length.
        EXPECT_EQ(one[0], "SUCCESS|" + files(d, 2)) << "device " << d;
    }
}

TEST_P(CloudServiceTest, AGameSaveAboveTheStatedSizeIsRefusedAsAnHttpError) {
    StartService({"--max-body-bytes", "2048"});
    Platform::Testing::WriteSomeProgress();
    // 200 chat entries push the request over the 2048-byte limit. The snapshot is taken after they
    // are written, so the long log is part of what must survive the refusal.
    std::vector<Corvane::Data::SavedChatData> longLog(200, {20000100, false});
    DataManager::SaveChatData(longLog, -1);
    const auto before = Platform::Testing::SnapshotProgress();
    EXPECT_EQ(Name(SaveNow().ResultCode), "HTTP_ERROR");
    EXPECT_EQ(Platform::Testing::SnapshotProgress(), before);
    // The load request is small enough to pass, and its empty answer shows that no part of the
    // refused save was stored.
    EXPECT_EQ(Name(LoadNow().ResultCode), "EmptyGameData");
}

TEST_P(CloudServiceTest, EachRequestIsOneLogLineWithoutGameDataOrCredentials) {
    StartService();
    Platform::Testing::WriteSomeProgress();
    ASSERT_EQ(Name(SaveNow().ResultCode), "SUCCESS");
    ASSERT_EQ(Name(LoadNow().ResultCode), "SUCCESS");
    Platform::Testing::CloudCredentials wrong = credentials;
    wrong.servicePassword = "wrong-wrong-wrong-wrong-wrong-wr";
    Platform::Testing::SetCloudEnvironment(service->Url(), wrong);
    EXPECT_EQ(Name(LoadNow().ResultCode), "InvalidGameServiceAuth");
    // Stopping comes before reading the log, so that the closing line checked at the end has been
    // written. An exit status of 0 means an orderly shutdown.
    EXPECT_EQ(service->Stop(), 0) << service->Log();

    const std::vector<std::string> lines = service->RequestLines();
    // One save, one load and one refused load: a refused request gets its line too, here with
    // result=4.
    ASSERT_EQ(lines.size(), 3u) << service->Log();
    EXPECT_NE(lines[0].find("/v1/userGameData/save/ 200 result=0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("result=4"), std::string::npos) << lines[2];
    const std::string log = service->Log();
    const std::string key = Tessaly::Library::Encryption().Encrypt(credentials.gameServiceId,
                                                                   credentials.servicePassword);
    // Looks for each value in the whole log, not just in the request lines. The name autoSavedData
    // stands for the game data, as it would appear if a body were logged. On SQLite there is no
    // connection string, so a harmless phrase takes its place; an empty string would be found in
    // any text and fail the check.
    for (const std::string& secret :
         {credentials.servicePassword, credentials.passPhrase, key, credentials.EncryptionKey(),
          Platform::Device::Identifier(), std::string("autoSavedData"),
          postgres ? postgres->ConnectionString() : std::string("no connection string")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log shows " << secret;
    }
    EXPECT_NE(log.find("lanternfall-cloud: stopped"), std::string::npos) << log;
}

TEST_P(CloudServiceTest, OverHttpsTheGameTrustsOnlyACertificateItWasGiven) {
    // The certificate is issued for the loopback IP address, because the game checks that it
    // matches the host it connects to.
    const auto certificate =
        Platform::Testing::MakeSelfSignedCertificate(work.Path(), "cloud", "IP:127.0.0.1");
    StartService({"--cert", certificate.certificate.string(), "--key", certificate.key.string()});
    // rfind with position 0 matches just at the start, so this tests the scheme. Without it the
    // test could run over plain HTTP and say nothing about certificates.
    ASSERT_EQ(service->Url().rfind("https://", 0), 0u) << service->Url();
    Platform::Testing::WriteSomeProgress();
    const auto before = Platform::Testing::SnapshotProgress();
    EXPECT_EQ(Name(SaveNow().ResultCode), "NETWORK_ERROR");
    EXPECT_EQ(Name(LoadNow().ResultCode), "NETWORK_ERROR");
    EXPECT_EQ(Platform::Testing::SnapshotProgress(), before);

    // The same service and adapter go on and just the trusted certificate is added, so the success
    // that follows shows that missing trust caused the earlier NETWORK_ERROR.
    setenv("LANTERNFALL_CLOUD_CA_FILE", certificate.certificate.c_str(), 1);
    EXPECT_EQ(Name(SaveNow().ResultCode), "SUCCESS");
    EXPECT_EQ(Name(LoadNow().ResultCode), "SUCCESS");
}

// A store that fails under the service: the database server goes away while it runs.
class CloudServiceStoreOutageTest : public CloudServiceTest {};

TEST_P(CloudServiceStoreOutageTest, AFailingStoreIsAServerErrorAndTheGameKeepsItsProgress) {
    StartService();
    Platform::Testing::WriteSomeProgress();
    ASSERT_EQ(Name(SaveNow().ResultCode), "SUCCESS");
    // Takes the database server away while the service keeps running, so the next requests reach a
    // service whose store is gone.
    postgres.reset();
    const auto before = Platform::Testing::SnapshotProgress();
    const auto save = SaveNow();
    EXPECT_EQ(Name(save.ResultCode), "SERVER_ERROR") << save.Description;
    EXPECT_EQ(Name(LoadNow().ResultCode), "SERVER_ERROR");
    EXPECT_EQ(Platform::Testing::SnapshotProgress(), before);
    // Losing the store must not bring the service down: it still stops in order, and the two
    // failed requests are logged next to the successful one.
    EXPECT_EQ(service->Stop(), 0);
    EXPECT_EQ(service->RequestLines().size(), 3u) << service->Log();
}

TEST_P(CloudServiceStoreOutageTest, ADatabaseRestartCostsThePlayersNothing) {
    StartService();
    Platform::Testing::WriteSomeProgress();
    ASSERT_EQ(Name(SaveNow().ResultCode), "SUCCESS");
    ASSERT_EQ(Name(LoadNow().ResultCode), "SUCCESS");
    postgres->Restart();  // the service's pooled connections are now dead
    // Sent once, with no retry in the test, so the service itself has to replace its dead
    // connections within this request. It is not given a new connection string either, so the
    // restarted server must be reachable under the old one.
    const auto save = SaveNow();
    EXPECT_EQ(Name(save.ResultCode), "SUCCESS") << save.Description;
    EXPECT_EQ(Name(LoadNow().ResultCode), "SUCCESS");
}

// Runs on PostgreSQL alone because these tests act on postgres directly, and that pointer is null
// on SQLite. The suite inherits the fixture but not the tests of CloudServiceTest, so those are
// not run a second time here.
INSTANTIATE_TEST_SUITE_P(Storage, CloudServiceStoreOutageTest,
                         ::testing::Values(Backend::PostgreSQL), BackendName);

INSTANTIATE_TEST_SUITE_P(Storage, CloudServiceTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), BackendName);

}  // namespace

namespace {

// The README's three lines: a fresh settings file, the service on it, the game's settings
// printed by the service; a game with those settings saves.
class CloudServiceCommandLineTest : public Platform::Testing::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // Settings in the environment could hide a fault in the settings files, which are what
        // this suite is about.
        Platform::Testing::ClearCloudEnvironment();
    }
    void TearDown() override {
        Platform::Testing::ClearCloudEnvironment();
        StateTest::TearDown();
    }
    static std::string Program() {
        return (std::filesystem::path(LF_BINARY_DIR) / "bin" / "lanternfall-cloud").string();
    }
    Platform::Testing::TempDirectory work{"cloudcli"};
};

TEST_F(CloudServiceCommandLineTest, ANewConfigServesAndPrintsTheSettingsThatPointTheGameAtIt) {
    const std::string config = (work / "cloud.conf").string();
    auto made = Platform::Testing::RunCommand(Program() + " --new-config '" + config + "'");
    ASSERT_EQ(made.status, 0) << made.output;
    // The file holds the service's credentials, so exactly read and write for the owner is
    // expected, which is mode 0600. Masking with perms::all leaves the set-id and sticky bits out
    // of the comparison.
    EXPECT_EQ(std::filesystem::status(config).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_NE(Platform::Testing::RunCommand(Program() + " --new-config '" + config + "'").status, 0)
        << "an existing settings file was replaced";

    // The last argument, the extra environment, is empty, so the service has to take its
    // credentials from the new settings file.
    Platform::Testing::CloudServiceProcess service(
        Program(), work / "service.log",
        {"--config", config, "--sqlite", (work / "cloud.db").string()}, {});
    const std::string port = service.Url().substr(service.Url().rfind(':') + 1);
    const auto settings = Platform::Testing::RunCommand(Program() + " --config '" + config +
                                                        "' --client-settings --port " + port);
    ASSERT_EQ(settings.status, 0) << settings.output;
    // The output is stored unedited, so it has to be valid as the game's settings file just as
    // printed. The temporary stream closes at the end of this statement, so the file is complete
    // before the adapter is used.
    std::ofstream(dir / "lanternfall.conf") << settings.output;

    Platform::Testing::WriteSomeProgress();
    Platform::HttpClient http;
    Corvane::Utility::GameServiceSDKAdapter adapter(http);
    Platform::Testing::RecordingCloudListener listener;
    adapter.SaveGameDataToServer(listener);
    ASSERT_TRUE(Platform::Testing::AwaitCalls(http, listener, 1));
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(ResultCodeName(listener.calls[0].response.ResultCode), "SUCCESS")
        << listener.calls[0].response.Description << "\n"
        << settings.output;
}

TEST_F(CloudServiceCommandLineTest, WithoutCredentialsOrWithABadOptionItDoesNotStart) {
    // The first case is refused for its missing credentials; the others add an unknown option, a
    // port above 65535 and a certificate without its key.
    for (const std::string& arguments :
         {std::string("--port 0"), std::string("--bogus"), std::string("--port 70000"),
          std::string("--cert only-a-cert.pem")}) {
        // Unsetting both variables keeps credentials in the caller's shell from letting the
        // program start. A service that did start would go on serving, and the command would not
        // return.
        const auto run = Platform::Testing::RunCommand(
            "env -u LANTERNFALL_CLOUD_GAME_SERVICE_ID -u LANTERNFALL_CLOUD_SERVICE_PASSWORD " +
            Program() + " " + arguments);
        // Status 2 is the program's own refusal, which sets it apart from a shell failure such as
        // 127 for a program that was not found.
        EXPECT_EQ(run.status, 2) << arguments << ": " << run.output;
        EXPECT_NE(run.output.find("lanternfall-cloud: "), std::string::npos) << run.output;
    }
    EXPECT_EQ(Platform::Testing::RunCommand(Program() + " --help").status, 0);
}

}  // namespace
