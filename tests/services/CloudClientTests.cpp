// The cloud client against HTTP peers on loopback that answer in every way a service or the
// network can: each case ends in exactly one answer to the listener, with the code the
// completion rules give, and leaves the progress files as they were.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "CloudTestSupport.h"
#include "platform/crypto/CryptoError.h"
#include "platform/device/Device.h"
#include "platform/storage/LegacySaveCipher.h"
#include "platform/storage/StoreSettings.h"
#include "services/ApiConfig.h"
#include "services/CloudSaveFlow.h"
#include "services/GameDataJson.h"
#include "services/GameServiceSDKAdapter.h"
#include "services/UserGameDataContainer.h"
#include "services/WireFormat.h"
#include "state/StateFixture.h"
#include "support/FileSystemFaults.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDirectory.h"

namespace {

using Corvane::Utility::CloudSaveFlow;
using Corvane::Utility::DataManager;
using Corvane::Utility::GameServiceSDKAdapter;
using Platform::Testing::LoopbackHttpServer;
using Platform::Testing::RecordingCloudListener;
using Tessaly::API::UserGameData::ResultCode;
using Tessaly::API::UserGameData::ResultCodeName;

// Answers carry their result code as a plain 32-bit integer, so the enum is converted before a
// comparison.
std::int32_t Code(ResultCode code) {
    return static_cast<std::int32_t>(code);
}

// The peer answers on its own threads, while the client delivers answers only when a test polls
// it. Nothing reaches a listener between polls, so tests can look at the listener without a lock.
class CloudClientTest : public Platform::Testing::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        Platform::Testing::ClearCloudEnvironment();
        auto& s = server.Server();
        // The base address's first path segment picks how the peer answers.
        s.Post(R"(/(\w+)/v1/userGameData/(save|load)/)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   // Held until the handler returns, so the "download" answer takes downloadMutex
                   // while receivedMutex is locked. Code that needs both must lock them in this
                   // order or risk a deadlock.
                   std::lock_guard lock(receivedMutex);
                   received.push_back({req.path, req.get_header_value("Content-Type"), req.body});
                   Answer(req.matches[1], res);
               });
        server.Start();
    }
    void TearDown() override {
        Platform::Testing::ClearCloudEnvironment();
        StateTest::TearDown();
    }

    // Turns the path segment into a reply. A name that matches no branch leaves the response
    // without a body, so a misspelt behaviour is not reported here.
    void Answer(const std::string& behaviour, httplib::Response& res) {
        if (behaviour == "ok") {
            res.set_content(R"({"ResultCode":0,"Description":"saved","GameData":""})",
                            "application/json");
        } else if (behaviour == "download") {
            std::lock_guard lock(downloadMutex);
            Tessaly::API::UserGameData::ResponseData answer{0, "saved", downloadGameData};
            res.set_content(Tessaly::API::UserGameData::WireFormat::ToJson(answer),
                            "application/json");
        } else if (behaviour == "status404") {
            res.status = 404;
        } else if (behaviour == "status500") {
            res.status = 500;
            // The body alone would read as a success, so a client that looked at it before the
            // status would give the wrong code.
            res.set_content(R"({"ResultCode":0})", "application/json");
        } else if (behaviour == "status204") {
            res.status = 204;
        } else if (behaviour == "notjson") {
            res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
        } else if (behaviour == "othershape") {
            res.set_content(R"({"status":"ok","items":[1,2]})", "application/json");
        } else if (behaviour == "array") {
            res.set_content(R"([{"ResultCode":0}])", "application/json");
        } else if (behaviour == "huge") {
            // A well-formed answer one byte above the cap, sent without a declared length.
            const std::size_t total = Tessaly::API::UserGameData::ApiConfig::MaxAnswerBytes + 1;
            // With chunked sending the client cannot refuse the answer by its header; it has to
            // count the bytes as they arrive.
            res.set_chunked_content_provider(
                "application/json",
                [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    std::string piece;
                    if (sent == 0) piece = R"({"ResultCode":0,"GameData":")";
                    // resize keeps what the piece already holds and pads it with x, up to 65536
                    // bytes or to what is left of the total, whichever is less.
                    piece.resize(std::min<std::size_t>(65536, total - sent), 'x');
                    if (sent + piece.size() == total) piece.back() = '}';
                    sent += piece.size();
                    sink.write(piece.data(), piece.size());
                    // Ends the chunked body. Without it the client would go on waiting for another
                    // piece.
                    if (sent >= total) sink.done();
                    return true;
                });
        }
    }

    // The adapter reads its settings from the environment at each request, so one adapter can be
    // pointed at a new base address between two calls.
    void UseBase(const std::string& base) {
        Platform::Testing::SetCloudEnvironment(base, credentials);
    }

    // Runs a save and a load against the base address; each must give one answer, with
    // `expected`, and leave the files as they were.
    void ExpectBothFail(const std::string& base, ResultCode expected) {
        UseBase(base);
        // Gives the device files to lose: with an empty directory, damage done by a failed load
        // could go unnoticed.
        Platform::Testing::WriteSomeProgress();
        const auto before = Platform::Testing::SnapshotProgress();
        RecordingCloudListener listener;
        // Both requests start before the first poll. The adapter accepts a second one while the
        // first is pending; it is CloudSaveFlow that turns it away.
        adapter.SaveGameDataToServer(listener);
        adapter.LoadGameDataFromServer(listener);
        // A failed ASSERT returns from this helper only. The calling test goes on with its next
        // base address.
        ASSERT_TRUE(Platform::Testing::AwaitCalls(http, listener, 2)) << base;
        ASSERT_EQ(listener.calls.size(), 2u) << base;
        for (const auto& call : listener.calls) {
            // Compared by name, so that a failure prints the names of the codes instead of two
            // numbers.
            EXPECT_EQ(ResultCodeName(call.response.ResultCode), ResultCodeName(expected))
                << base << " " << call.kind << ": " << call.response.Description;
            // An error answer brings no game data along, so a caller cannot apply parts of a
            // failed reply.
            EXPECT_TRUE(call.response.GameData.empty());
        }
        EXPECT_EQ(Platform::Testing::SnapshotProgress(), before) << base;
    }

    // Base("ok") is the server's address with /ok behind it; the client then adds
    // /v1/userGameData/save/ or the load path.
    std::string Base(const std::string& behaviour) { return server.Url("/" + behaviour); }

    LoopbackHttpServer server;
    // What the peer was sent, written by its threads.
    struct Received {
        std::string path;
        std::string contentType;
        std::string body;
    };
    std::mutex receivedMutex;
    // The GameData the "download" peer hands out.
    std::mutex downloadMutex;
    std::string downloadGameData;
    std::vector<Received> received;
    Platform::Testing::CloudCredentials credentials;
    Platform::HttpClient http;
    // Takes a reference to http, so it is declared after it. Members are destroyed in reverse
    // order, so the adapter goes before its client.
    GameServiceSDKAdapter adapter{http};
};

TEST_F(CloudClientTest, ASaveRequestCarriesTheProgressFilesTheKeyAndNoAccount) {
    UseBase(Base("ok"));
    Platform::Testing::WriteSomeProgress();
    RecordingCloudListener listener;
    adapter.SaveGameDataToServer(listener);
    ASSERT_TRUE(Platform::Testing::AwaitCalls(http, listener, 1));
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].kind, "save");
    EXPECT_EQ(listener.calls[0].response.ResultCode, Code(ResultCode::SUCCESS));

    // The peer records a request before it answers, so the entry is there once the listener has
    // been called.
    ASSERT_EQ(received.size(), 1u);
    const Received& req = received[0];
    EXPECT_EQ(req.path, "/ok/v1/userGameData/save/");
    EXPECT_EQ(req.contentType, "application/json");
    const auto request = Tessaly::API::UserGameData::WireFormat::ParseRequestSaveData(req.body);
    ASSERT_TRUE(request) << req.body;
    EXPECT_EQ(request->GameServiceId, credentials.gameServiceId);
    // The key is the service id encrypted with the service password. The test can compute it again
    // because the same input gives the same text each time.
    EXPECT_EQ(request->Key, Tessaly::Library::Encryption().Encrypt(credentials.gameServiceId,
                                                                   credentials.servicePassword));
    EXPECT_EQ(request->Key.size(), 64u);
    EXPECT_EQ(request->KeyID, 9);
    EXPECT_EQ(request->Email, "");
    EXPECT_EQ(request->Password, "");
    EXPECT_EQ(request->AppUUID, Platform::Device::Identifier());
    EXPECT_EQ(request->DeviceInfo.OSType, Platform::Device::OperatingSystem());
    // GameData is JSON text inside a JSON request, so it needs a parse of its own. Each file in it
    // is an array of byte values, which converts straight back to Bytes.
    const auto files = nlohmann::json::parse(request->GameData);
    EXPECT_EQ(files["autoSavedData"].get<Platform::Bytes>(),
              Platform::SaveStore::LoadRawBytes(DataManager::AutoSavedGameDataFile));
    EXPECT_EQ(files["collectibleItemData"].get<Platform::Bytes>(),
              Platform::SaveStore::LoadRawBytes(DataManager::CollectableItemDataFile));
    // Neither the pass phrase nor the service password travels.
    EXPECT_EQ(req.body.find(credentials.passPhrase), std::string::npos);
    EXPECT_EQ(req.body.find(credentials.servicePassword), std::string::npos);
}

TEST_F(CloudClientTest, ASaveWithNoProgressFilesCarriesThreeEmptyArrays) {
    UseBase(Base("ok"));
    RecordingCloudListener listener;
    adapter.SaveGameDataToServer(listener);
    ASSERT_TRUE(Platform::Testing::AwaitCalls(http, listener, 1));
    ASSERT_EQ(received.size(), 1u);
    const auto request =
        Tessaly::API::UserGameData::WireFormat::ParseRequestSaveData(received[0].body);
    ASSERT_TRUE(request);
    // The whole text is compared, so key order and spacing count as well. A file that does not
    // exist is sent as [], not as null and not left out.
    EXPECT_EQ(request->GameData,
              R"({"autoSavedData":[],"chapterInitialData":[],"collectibleItemData":[]})");
}

TEST_F(CloudClientTest, NoAnswerAtAllIsANetworkError) {
    // Nothing listens on this port, so the connection is refused and there is neither a status nor
    // a body to judge.
    ExpectBothFail("http://127.0.0.1:" + std::to_string(Platform::Testing::ClosedLoopbackPort()),
                   ResultCode::NETWORK_ERROR);
}

TEST_F(CloudClientTest, AServerThatNeverAnswersIsANetworkErrorAtTheTimeOut) {
    Platform::Testing::SilentListener silent;
    // The silent peer keeps the connection waiting, so only this limit can end the request. It is
    // read when a request is made and must be set before the helper starts any.
    setenv("LANTERNFALL_CLOUD_TIMEOUT_SECONDS", "0.5", 1);
    ExpectBothFail("http://127.0.0.1:" + std::to_string(silent.Port()), ResultCode::NETWORK_ERROR);
}

TEST_F(CloudClientTest, AnErrorStatusIsAnHttpError) {
    ExpectBothFail(Base("status404"), ResultCode::HTTP_ERROR);
    ExpectBothFail(Base("status500"), ResultCode::HTTP_ERROR);
    // This base has three path segments, while the peer's pattern takes exactly one before /v1. No
    // handler matches, and the server library replies 404 by itself.
    ExpectBothFail(server.Url("/no/such/endpoint"), ResultCode::HTTP_ERROR);
}

TEST_F(CloudClientTest, AnAnswerThatIsNotAResponseDataIsAResponseError) {
    // All four come with a success status, so the body decides: none at all, HTML, an object with
    // other keys, and a good answer wrapped in an array.
    for (const char* behaviour : {"status204", "notjson", "othershape", "array"}) {
        ExpectBothFail(Base(behaviour), ResultCode::RESPONSE_ERROR);
    }
}

TEST_F(CloudClientTest, AnAnswerAboveTheSizeCapIsAFailureNotACutOffSuccess) {
    // Crossing the cap breaks off the transfer, so it is reported like a lost connection and not
    // as a reply that failed to parse.
    ExpectBothFail(Base("huge"), ResultCode::NETWORK_ERROR);
}

TEST_F(CloudClientTest, ATlsServiceWithAnUnknownCertificateIsRefused) {
    Platform::Testing::TempDirectory dir("cloudtls");
    const auto certificate =
        Platform::Testing::MakeSelfSignedCertificate(dir.Path(), "cloud", "IP:127.0.0.1");
    LoopbackHttpServer tls(std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(),
                                                                certificate.key.c_str()));
    // Answers every request with success, so a client that skipped the certificate check would
    // report SUCCESS and fail the test.
    tls.Server().Post(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ResultCode":0})", "application/json");
    });
    tls.Start();
    ExpectBothFail(tls.Url("", "https"), ResultCode::NETWORK_ERROR);

    // The same service once its certificate is trusted through the setting.
    setenv("LANTERNFALL_CLOUD_CA_FILE", certificate.certificate.c_str(), 1);
    RecordingCloudListener listener;
    // The base address set by ExpectBothFail is still in the environment; the CA file is the only
    // change since the refusal.
    adapter.LoadGameDataFromServer(listener);
    ASSERT_TRUE(Platform::Testing::AwaitCalls(http, listener, 1));
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].response.ResultCode, Code(ResultCode::SUCCESS))
        << listener.calls[0].response.Description;
}

TEST_F(CloudClientTest, AQuitWithARequestInFlightStillAnswersItOnce) {
    Platform::Testing::SilentListener silent;
    UseBase("http://127.0.0.1:" + std::to_string(silent.Port()));
    RecordingCloudListener listener;
    {
        // At the closing brace the adapter is destroyed first and the client after it, and the
        // pending request gets its answer on the way. The listener is declared outside the block
        // because it must still exist then.
        Platform::HttpClient quitting;
        GameServiceSDKAdapter quittingAdapter(quitting);
        quittingAdapter.SaveGameDataToServer(listener);
        // Lets the client work on the request; the peer stays silent, so no answer can be there
        // yet.
        quitting.Poll();
        EXPECT_TRUE(listener.calls.empty());
    }
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].response.ResultCode, Code(ResultCode::NETWORK_ERROR));
}

TEST_F(CloudClientTest, WrongSettingsAreRaisedBeforeAnythingIsSent) {
    RecordingCloudListener listener;
    // SetUp has cleared the environment, so the settings are missing. The exception leaves the
    // call itself, and the listener is not told.
    EXPECT_THROW(adapter.SaveGameDataToServer(listener),
                 Tessaly::API::UserGameData::CloudConfigurationError);
    UseBase(Base("ok"));
    setenv("LANTERNFALL_CLOUD_PASSWORD", "not-the-pass-phrase", 1);
    // Every needed setting is present now, but the pass phrase is wrong, so the failure comes from
    // the crypto step and has another type.
    EXPECT_THROW(adapter.LoadGameDataFromServer(listener), Platform::CryptoError);
    // Gives a request that was sent after all some polls to surface before both lists are checked
    // to be empty.
    for (int i = 0; i < 20; ++i) http.Poll();
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(received.empty());
}

TEST_F(CloudClientTest, TheFlowAnswersOnceEvenWhenTheCloudSaveIsNotSetUp) {
    CloudSaveFlow flow(adapter);
    std::vector<Platform::Testing::ResponseData> answers;
    // True means that the request was taken, not that it went well. The error reaches the callback
    // before StartLoad returns, which is why no poll is needed here.
    EXPECT_TRUE(flow.StartLoad([&](const auto& r) { answers.push_back(r); }));
    ASSERT_EQ(answers.size(), 1u);
    // The flow turns the adapter's exception into an answer and keeps its message as the
    // description, so the player's side learns which setting is absent.
    EXPECT_EQ(answers[0].ResultCode, Code(ResultCode::INTERNAL_ERROR));
    EXPECT_NE(std::string(answers[0].Description).find("cloud_url"), std::string::npos);
    // A failed start must release the flow, or every later request would be refused as a second
    // one.
    EXPECT_FALSE(flow.Busy());
}

TEST_F(CloudClientTest, TheFlowRefusesASecondRequestWhileOneIsPending) {
    UseBase(Base("ok"));
    CloudSaveFlow flow(adapter);
    // The two callbacks push different texts, so the list also shows that the callback of the
    // refused load did not run.
    std::vector<std::string> answers;
    EXPECT_TRUE(flow.StartSave(
        {}, [&](const auto& r) { answers.push_back("save " + ResultCodeName(r.ResultCode)); }));
    EXPECT_TRUE(flow.Busy());
    EXPECT_FALSE(flow.StartLoad([&](const auto&) { answers.push_back("load"); }));
    ASSERT_TRUE(Platform::Testing::PollUntil(http, [&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<std::string>{"save SUCCESS"});
    EXPECT_FALSE(flow.Busy());
    // The flow wrote the game in hand before uploading.
    EXPECT_TRUE(Platform::SaveStore::FileExists(DataManager::AutoSavedGameDataFile));
}

// A download that is damaged or hostile never damages the progress files: the flow refuses it
// with a reason, or it is applied whole.
class HostileDownloadTest : public CloudClientTest {
protected:
    // Three results are possible. With neither applied nor refusal set, the flow kept no download
    // to apply; otherwise ApplyDownload ran and exactly one of them is set.
    struct Outcome {
        std::string answer;                  // the flow's result code name
        bool applied = false;                // ApplyDownload ran and wrote the files
        std::optional<std::string> refusal;  // ApplyDownload ran and refused, with the reason
    };

    // Serve and Fetch are separate so that a test can serve here and fetch in a child process. A
    // child changes only its own copy of downloadGameData, which the peer's threads in this
    // process would not see.
    Outcome Download(const std::string& gameData) {
        Serve(gameData);
        return Fetch();
    }
    // What the "download" peer hands out from now on.
    void Serve(const std::string& gameData) {
        std::lock_guard lock(downloadMutex);
        downloadGameData = gameData;
    }
    Outcome Fetch() {
        UseBase(Base("download"));
        // Each fetch gets a new flow, so a download kept by an earlier one cannot be applied by
        // mistake.
        CloudSaveFlow flow(adapter);
        std::vector<Platform::Testing::ResponseData> answers;
        flow.StartLoad([&](const auto& r) { answers.push_back(r); });
        EXPECT_TRUE(Platform::Testing::PollUntil(http, [&] { return !answers.empty(); }));
        // A second answer would turn up in these further polls, and the count below would catch
        // it.
        for (int i = 0; i < 20; ++i) http.Poll();
        EXPECT_EQ(answers.size(), 1u);
        // The expectation on PollUntil does not stop the function, so the list may be empty here,
        // and "none" avoids reading a first element that does not exist. The other two fields keep
        // their defaults.
        Outcome outcome{answers.empty() ? "none" : ResultCodeName(answers[0].ResultCode)};
        if (flow.HasDownload()) {
            outcome.refusal = flow.ApplyDownload();
            // ApplyDownload returns an empty optional when the files were written and a reason
            // when they were not.
            outcome.applied = !outcome.refusal;
        }
        return outcome;
    }

    // Builds game data in the form a save uploads. Empty bytes become an empty array, which tells
    // the receiving side to leave that file alone.
    static std::string Files(const Platform::Bytes& autoSaved, const Platform::Bytes& chapter,
                             const Platform::Bytes& collectible) {
        DataManager::GameDataContainer container{autoSaved, chapter, collectible};
        return Corvane::Utility::GameDataJson::Write(container);
    }

    static Platform::Bytes Raw(const char* file) { return Platform::SaveStore::LoadRawBytes(file); }
};

TEST_F(HostileDownloadTest, GameDataThatIsNotTheFilesIsRefusedBeforeAnythingIsApplied) {
    Platform::Testing::WriteSomeProgress();
    const auto before = Platform::Testing::SnapshotProgress();
    // The first three are not JSON objects. In the others an array of whole numbers from 0 to 255
    // is required: text is no array, 300 and -1 are out of range, and 1.0e2 equals 100 but is
    // written as a float.
    for (const std::string& gameData :
         {std::string(""), std::string("hello"), std::string("[1,2,3]"),
          std::string(R"({"autoSavedData":"eyJ4IjoxfQ=="})"),
          std::string(R"({"autoSavedData":[123,300,125]})"),
          std::string(R"({"collectibleItemData":[-1,0]})"),
          std::string(R"({"chapterInitialData":[1.0e2]})")}) {
        const Outcome outcome = Download(gameData);
        // The peer itself reports code 0, so the error comes from the client's own check of the
        // game data.
        EXPECT_EQ(outcome.answer, "RESPONSE_ERROR") << gameData;
        EXPECT_FALSE(outcome.applied || outcome.refusal) << gameData;
        EXPECT_EQ(Platform::Testing::SnapshotProgress(), before) << gameData;
    }
}

TEST_F(HostileDownloadTest, FilesThatAreNotSaveFilesAreRefusedWholeAndNothingIsWritten) {
    Platform::Testing::WriteSomeProgress();
    const auto before = Platform::Testing::SnapshotProgress();
    const Platform::Bytes autoSaved = Raw(DataManager::AutoSavedGameDataFile);
    const Platform::Bytes collectible = Raw(DataManager::CollectableItemDataFile);
    // The first half of a real save: it begins like a sound file and breaks off in the middle.
    const Platform::Bytes cut(autoSaved.begin(), autoSaved.begin() + autoSaved.size() / 2);
    const Platform::Bytes noise = {0x00, 0xff, 0x13, 0x37, 0x80};
    // The second and third put a sound autosave in front of a bad file, so a version that wrote
    // each file as soon as it was checked would change the snapshot. The fourth parses as JSON but
    // is not shaped like a save.
    for (const std::string& gameData :
         {Files(cut, {}, {}), Files(autoSaved, {}, noise), Files(autoSaved, cut, collectible),
          Files({}, {}, Platform::ToBytes("{\"values\":1}"))}) {
        const Outcome outcome = Download(gameData);
        // The arrays themselves are well formed, so the load succeeds; the damage shows only when
        // ApplyDownload looks into the files.
        EXPECT_EQ(outcome.answer, "SUCCESS");
        ASSERT_TRUE(outcome.refusal) << "a damaged download was applied: " << gameData;
        EXPECT_FALSE(outcome.refusal->empty());
        EXPECT_EQ(Platform::Testing::SnapshotProgress(), before);
    }
}

TEST_F(HostileDownloadTest, TheOldEncryptedFormIsRefusedOrAppliedWholeNeverHalfWay) {
    Platform::Testing::WriteSomeProgress();
    const Platform::Bytes autoSaved = Raw(DataManager::AutoSavedGameDataFile);
    const Platform::Bytes collectible = Raw(DataManager::CollectableItemDataFile);
    const std::string password = Platform::StoreSettings::LegacySavePassword();
    const Platform::Bytes oldAutoSaved = Platform::LegacySaveCipher::Encrypt(autoSaved, password);
    const Platform::Bytes oldCollectible =
        Platform::LegacySaveCipher::Encrypt(collectible, password);
    // Another game state on the device, so that an applied download shows.
    DataManager::Id = 30000100;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    // The encrypted copies were made before these changes, so an applied download must bring back
    // Id 20000345 and switch achievement 3 on again.
    DataManager::SetAchievementState(3, false);
    const auto before = Platform::Testing::SnapshotProgress();

    const Outcome outcome = Download(Files(oldAutoSaved, {}, oldCollectible));
    EXPECT_EQ(outcome.answer, "SUCCESS");
    // Either result is accepted, but one must have been reached; a download that was dropped
    // without a word fails here.
    ASSERT_TRUE(outcome.applied || outcome.refusal);
    if (outcome.refusal) {
        EXPECT_EQ(Platform::Testing::SnapshotProgress(), before);
    } else {
        // Applied: both files read in the plain form and hold what was encrypted.
        Restart();
        DataManager::LoadGameData(DataManager::SaveType::AutoSave);
        EXPECT_EQ(DataManager::Id, 20000345);
        EXPECT_TRUE(DataManager::GetAchievementState(3));
        EXPECT_NO_THROW(Platform::SaveStore::GetKeys(DataManager::CollectableItemDataFile));
    }
}

// A sound download the disk refuses to take: nothing of it stays, every file keeps what it
// held, whether the first write fails (a data directory that refuses every rename) or a later
// one (a file the directory cannot replace), after which the files already replaced get their
// old bytes back.
TEST_F(HostileDownloadTest, ADownloadTheDiskRefusesLeavesEveryFileAsItWas) {
    Platform::Testing::WriteSomeProgress();
    const Platform::Bytes autoSaved = Raw(DataManager::AutoSavedGameDataFile);
    const Platform::Bytes chapter = Raw(DataManager::OnChapterStartGameDataFile);
    const Platform::Bytes collectible = Raw(DataManager::CollectableItemDataFile);
    // Another game state on the device, so that an applied file shows.
    DataManager::Id = 30000100;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    const std::string download = Files(autoSaved, chapter, collectible);

    // The peer runs in this process, the download in a child where the renames fail; the
    // device's identifier is made before.
    Serve(download);
    Platform::Device::Identifier();
    const auto before = Platform::Testing::SnapshotProgress();
    // Checks in the child cannot fail this test directly, so each one returns a text that says
    // what went wrong, and an empty text means that all held.
    const std::string report = Platform::Testing::InChildWhere(
        Platform::Testing::RenamesRefused(EROFS), [&]() -> std::string {
            const Outcome outcome = Fetch();
            if (outcome.answer != "SUCCESS") return "answered " + outcome.answer;
            if (!outcome.refusal) return "applied on a directory that refuses every rename";
            if (Platform::Testing::SnapshotProgress() != before) return "the files changed";
            return "";
        });
    EXPECT_EQ(report, "");

    // The chapter-start file's place is taken by a folder: the autosave before it is written,
    // the chapter-start file cannot be.
    const std::filesystem::path chapterPath =
        Platform::SaveStore::PathOf(DataManager::OnChapterStartGameDataFile);
    std::filesystem::remove(chapterPath);
    // A file cannot be renamed over a directory, and the entry inside keeps a plain remove from
    // clearing the folder away first.
    std::filesystem::create_directories(chapterPath / "in-the-way");
    // Drops what the store remembers, so the bytes kept for comparison below are those on the
    // disk.
    Platform::SaveStore::ForgetCacheForTests();
    const Platform::Bytes autoSavedNow = Raw(DataManager::AutoSavedGameDataFile);
    const Platform::Bytes collectibleNow = Raw(DataManager::CollectableItemDataFile);
    const Outcome outcome = Download(download);
    EXPECT_EQ(outcome.answer, "SUCCESS");
    ASSERT_TRUE(outcome.refusal) << "applied over a folder";
    // Needed again after the download: remembered bytes could hide a file that was changed on the
    // disk and not put back.
    Platform::SaveStore::ForgetCacheForTests();
    EXPECT_EQ(Raw(DataManager::AutoSavedGameDataFile), autoSavedNow);
    EXPECT_EQ(Raw(DataManager::CollectableItemDataFile), collectibleNow);
    // The folder and its entry must survive too, since undoing the download may not remove what it
    // could not replace.
    EXPECT_TRUE(std::filesystem::is_directory(chapterPath / "in-the-way"));
}

TEST_F(HostileDownloadTest, AWholeDownloadIsAppliedAndAnEmptyArrayKeepsItsFile) {
    Platform::Testing::WriteSomeProgress();
    const Platform::Bytes autoSaved = Raw(DataManager::AutoSavedGameDataFile);
    const Platform::Bytes chapter = Raw(DataManager::OnChapterStartGameDataFile);
    DataManager::Id = 30000100;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    // Read after the last save, as this is the content the empty third array has to leave in
    // place.
    const Platform::Bytes collectibleNow = Raw(DataManager::CollectableItemDataFile);

    const Outcome outcome = Download(Files(autoSaved, chapter, {}));
    EXPECT_EQ(outcome.answer, "SUCCESS");
    ASSERT_TRUE(outcome.applied) << outcome.refusal.value_or("");
    // Equal byte for byte: a file that arrives in the current form is stored as it came, without
    // being written anew.
    EXPECT_EQ(Raw(DataManager::AutoSavedGameDataFile), autoSaved);
    EXPECT_EQ(Raw(DataManager::OnChapterStartGameDataFile), chapter);
    // Empty means "keep", not "erase". A device without this file uploads an empty array, and
    // loading that save must not wipe the items collected here.
    EXPECT_EQ(Raw(DataManager::CollectableItemDataFile), collectibleNow);
    Restart();
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 20000345);
}

TEST(UserGameDataContainerTest, ACompletionWithNoRequestInFlightIsAnInternalError) {
    Platform::HttpResponse ok;
    ok.outcome = Platform::HttpResponse::Outcome::Answered;
    ok.status = 200;
    ok.body = R"({"ResultCode":0})";
    using Tessaly::API::UserGameData::UserGameDataContainer;
    // The first argument says whether a request is in flight. Both calls get the same good reply,
    // so the flag alone decides between INTERNAL_ERROR and SUCCESS.
    const auto answer = UserGameDataContainer::AnswerFor(false, ok);
    EXPECT_EQ(answer.ResultCode, Code(ResultCode::INTERNAL_ERROR));
    EXPECT_EQ(answer.Description, "INTERNAL_ERROR");
    EXPECT_EQ(UserGameDataContainer::AnswerFor(true, ok).ResultCode, Code(ResultCode::SUCCESS));
}

}  // namespace
