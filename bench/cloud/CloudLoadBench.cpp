// The cloud-save service under load on loopback: 50 clients, each a player's device with its
// own HTTP client, save and load in turn for 20 seconds; every load must give back what that
// device saved last. Reported per store: requests per second, latency percentiles, errors, and
// requests lost or answered twice (counted by the clients and by the service's log). The
// reference beside each figure is the same clients sending a load the service refuses before
// it touches its store, so the store's own cost is the difference.
//
//   cloud_load_bench [--seconds 20] [--clients 50] [--store sqlite|postgresql|both]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpClient.h"
#include "services/ApiConfig.h"
#include "services/Encryption.h"
#include "services/GameDataJson.h"
#include "services/WireFormat.h"
#include "support/CloudServiceProcess.h"
#include "support/PostgresServer.h"
#include "support/TempDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Tessaly::API::UserGameData;

// The service gets this id and the password through its environment in RunStore, and Key() builds
// the clients' key from the same pair. The two sides must agree, or every ordinary save and load
// would be refused.
constexpr const char* GameId = "7a1e5c3b-0d2f-4e6a-9c8b-1f4d7e2a5b60";
constexpr const char* ServicePassword = "load-test-service-password-32ch!";

// Each client fills its own Tally on its own thread, and RunPhase adds them up only after the
// threads have joined, so the counts need no lock.
struct Tally {
    std::vector<double> latenciesMs;
    long requests = 0;
    long errors = 0;      // a result other than the expected one, or a load of other data
    long duplicates = 0;  // a completion for a request already answered
    long lost = 0;        // a request with no completion when its client stopped
    std::string firstError;
};

// One device: sends one request at a time and waits for its completion.
class LoadClient {
public:
    // The number makes the device id unique within a phase. Both phases count from 0, so they use
    // the same ids, but each phase makes new clients with an empty _saved.
    LoadClient(int number, std::string baseUrl, bool reference)
        : _appUuid("load-device-" + std::to_string(number)),
          _baseUrl(std::move(baseUrl)),
          _reference(reference) {}

    // The deadline is read only between rounds, so a save begun just before it is still followed
    // by its load. The save comes first in each round because the load is checked against it.
    void Run(Clock::time_point until) {
        for (long round = 0; Clock::now() < until; ++round) {
            if (_reference) {
                // Replacing the key's first character keeps its length but spoils it, so the
                // refusal is the expected result here and does not count as an error.
                Exchange("load", Load("x" + Key().substr(1)), ResultCode::InvalidGameServiceAuth);
                continue;
            }
            const std::string gameData = GameData(round);
            // Only a confirmed save becomes the data that later loads are compared with; after a
            // failed one the previous data stays the expected answer.
            if (Exchange("save", Save(gameData), ResultCode::SUCCESS)) _saved = gameData;
            Exchange("load", Load(Key()), ResultCode::SUCCESS);
        }
        // Anything still open would be a lost request: wait for it, then count what is left.
        const auto grace = Clock::now() + std::chrono::seconds(10);
        // The wait is bounded, so a request that never completes can't keep the phase from ending
        // here.
        while (_http.InFlight() > 0 && Clock::now() < grace) {
            _http.Wait(std::chrono::milliseconds(10));
            _http.Poll();
        }
        for (const auto& [id, count] : _completions) {
            if (count == 0) ++_tally.lost;
        }
    }
    const Tally& Result() const { return _tally; }

private:
    // The static is built once, by whichever client thread gets here first, while the others wait
    // for it. Encryption is therefore not repeated for each request.
    static std::string Key() {
        static const std::string key =
            Tessaly::Library::Encryption().Encrypt(GameId, ServicePassword);
        return key;
    }
    // A few kilobytes of progress, different every round so that a stale load shows.
    std::string GameData(long round) const {
        Corvane::Utility::DataManager::GameDataContainer files;
        Platform::Bytes bytes(3000);
        // The round shifts every byte: round 0 starts 0, 31, 62 and round 1 starts 1, 32, 63. The
        // pattern repeats after 256 rounds, but neighbouring rounds always differ, which is what
        // shows a load that is one save behind.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>((i * 31 + round) & 0xff);
        files.autoSavedData = bytes;
        files.collectibleItemData = Platform::Bytes(800, static_cast<std::uint8_t>(round & 0xff));
        return Corvane::Utility::GameDataJson::Write(files);
    }
    // The values are matched by position, here and in Load, so their order must follow the fields
    // of the request types.
    std::string Save(const std::string& gameData) const {
        return WireFormat::ToJson(RequestSaveData{
            GameId, _appUuid, "", "", gameData, Key(), 9, {"bench", "bench", "linux"}});
    }
    // The key is a parameter, unlike in Save, so that the reference phase can send a spoiled one.
    std::string Load(const std::string& key) const {
        return WireFormat::ToJson(
            RequestLoadData{GameId, _appUuid, "", "", key, 9, {"bench", "bench", "linux"}});
    }

    // Turns the asynchronous client into a blocking call and books the outcome in _tally. It
    // returns true only for an answer with status 200 that parses, carries the expected result
    // code and, for an ordinary load, holds the data saved last.
    bool Exchange(const char* endpoint, std::string body, ResultCode expected) {
        Platform::HttpResponse response;
        bool done = false;
        // The clock starts after the caller has built the JSON body, so encoding the game data is
        // not part of the latency; building the request and waiting for its completion are.
        const auto start = Clock::now();
        Platform::HttpRequest request = Platform::HttpRequest::PostJson(
            _baseUrl + "/v1/userGameData/" + endpoint + "/", std::move(body));
        request.maxResponseBytes = ApiConfig::MaxAnswerBytes;
        Platform::HttpClient::RequestId id = 0;
        id = _http.Send(std::move(request), [&, this](const Platform::HttpResponse& r) {
            if (++_completions[id] > 1) {
                ++_tally.duplicates;
                return;
            }
            response = r;
            done = true;
        });
        // The zero entry is what lets Run find a request that got no completion. emplace leaves an
        // existing count as it is.
        _completions.emplace(id, 0);
        // This loop has no deadline of its own: it ends only when the completion sets done, so it
        // relies on the client completing failed requests too.
        while (!done) {
            _http.Wait(std::chrono::milliseconds(50));
            _http.Poll();
        }
        _tally.latenciesMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++_tally.requests;
        // A refusal is also read from the body of a status 200 answer. Any other status or a
        // transport failure leaves the answer empty and counts as an error.
        const auto answer = response.Answered() && response.status == 200
                                ? WireFormat::ParseResponseData(response.body)
                                : std::nullopt;
        bool ok = answer && answer->ResultCode == static_cast<std::int32_t>(expected);
        // The reference phase never saves, so it has nothing to compare.
        if (ok && !_reference && std::strcmp(endpoint, "load") == 0 && answer->GameData != _saved) {
            ok = false;
        }
        if (!ok) {
            // Only the client's first failure is described, with the body cut to 200 characters;
            // later ones just raise the count.
            if (_tally.errors++ == 0) {
                _tally.firstError = std::string(endpoint) + ": " +
                                    Platform::OutcomeName(response.outcome) + " " +
                                    std::to_string(response.status) + " " + response.error + " " +
                                    response.body.substr(0, 200);
            }
        }
        return ok;
    }

    std::string _appUuid;
    std::string _baseUrl;
    bool _reference;
    Platform::HttpClient _http;
    // Completions seen per request, with 0 for one that is still open.
    std::map<Platform::HttpClient::RequestId, int> _completions;
    std::string _saved;
    Tally _tally;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    return values[at];
}

Tally RunPhase(const std::string& url, int clients, double seconds, bool reference) {
    std::vector<std::unique_ptr<LoadClient>> all;
    for (int i = 0; i < clients; ++i)
        all.push_back(std::make_unique<LoadClient>(i, url, reference));
    // Taken after all clients exist, so making them does not use up the phase. Fractions of a
    // second are kept to the millisecond.
    const auto until = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    std::vector<std::thread> threads;
    // Each thread holds a reference to an element of `all`, so that vector must not grow or go
    // away before the joins.
    for (auto& client : all) threads.emplace_back([&client, until] { client->Run(until); });
    for (auto& thread : threads) thread.join();
    Tally total;
    for (const auto& client : all) {
        const Tally& t = client->Result();
        total.latenciesMs.insert(total.latenciesMs.end(), t.latenciesMs.begin(),
                                 t.latenciesMs.end());
        total.requests += t.requests;
        total.errors += t.errors;
        total.duplicates += t.duplicates;
        total.lost += t.lost;
        // Keeps the error of the lowest-numbered client that had one, which need not be the
        // earliest in time.
        if (total.firstError.empty()) total.firstError = t.firstError;
    }
    return total;
}

// The rate divides by the planned length of the phase, not by the time measured.
void Report(const char* store, const char* phase, const Tally& t, double seconds) {
    std::printf(
        "%-10s %-26s %8ld req %9.0f req/s  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms  "
        "errors %ld  lost %ld  answered twice %ld\n",
        store, phase, t.requests, t.requests / seconds, Percentile(t.latenciesMs, 0.50),
        Percentile(t.latenciesMs, 0.99), Percentile(t.latenciesMs, 1.0), t.errors, t.lost,
        t.duplicates);
    if (!t.firstError.empty()) std::printf("           first error: %s\n", t.firstError.c_str());
}

// Runs both phases against a new service process with an empty work folder. The declaration order
// matters: the service is destroyed before the database server and the folder it uses.
bool RunStore(const std::string& store, int clients, double seconds) {
    Platform::Testing::TempDirectory work("cloudload");
    std::unique_ptr<Platform::Testing::PostgresServer> postgres;
    std::map<std::string, std::string> environment = {
        {"LANTERNFALL_CLOUD_GAME_SERVICE_ID", GameId},
        {"LANTERNFALL_CLOUD_SERVICE_PASSWORD", ServicePassword}};
    // Gives the service more threads than there are clients: 50 clients make 64.
    std::vector<std::string> arguments = {"--threads", std::to_string(clients + 14)};
    if (store == "postgresql") {
        if (!Platform::Testing::PostgresServer::BinDirectory()) {
            std::printf("postgresql: skipped, PostgreSQL's server programs are not installed\n");
            // A missing PostgreSQL counts as success, so the program can still pass on a machine
            // without it.
            return true;
        }
        postgres = std::make_unique<Platform::Testing::PostgresServer>(/*durable=*/true);
        environment["LANTERNFALL_CLOUD_POSTGRES"] = postgres->ConnectionString();
    } else {
        arguments.insert(arguments.end(), {"--sqlite", (work / "cloud.db").string()});
    }
    Platform::Testing::CloudServiceProcess service(
        std::filesystem::path(LF_BINARY_DIR) / "bin" / "lanternfall-cloud", work / "service.log",
        arguments, environment);
    // The reference runs for at most 5 seconds, and for less when the whole run is shorter.
    const double referenceSeconds = std::min(5.0, seconds);
    const Tally reference = RunPhase(service.Url(), clients, referenceSeconds, true);
    const Tally load = RunPhase(service.Url(), clients, seconds, false);
    const int status = service.Stop();
    // The log is counted after the service has stopped, when no further request can add a line to
    // it.
    const long logged = static_cast<long>(service.RequestLines().size());
    Report(store.c_str(), "reference (refused load)", reference, referenceSeconds);
    Report(store.c_str(), "save + load", load, seconds);
    const long sent = reference.requests + load.requests;
    std::printf("%-10s service log: %ld request lines for %ld requests sent; stopped with %d\n",
                store.c_str(), logged, sent, status);
    // The log must hold exactly one request line for each request of both phases: with 1,000 sent,
    // 999 lines or 1,001 fail the run even if the clients saw no error.
    return load.errors == 0 && load.lost == 0 && load.duplicates == 0 && reference.errors == 0 &&
           logged == sent && status == 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 20;
    int clients = 50;
    std::string store = "both";
    // Arguments are read in pairs of option and value. Unknown pairs are passed over, and so is a
    // last argument without a partner.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds")
            seconds = std::stod(argv[i + 1]);
        else if (option == "--clients")
            clients = std::stoi(argv[i + 1]);
        else if (option == "--store")
            store = argv[i + 1];
    }
    // Benchmark flags that `make bench` passes to every program are not ours.
    std::printf("cloud_load_bench: %d clients, %.0f s per store, on loopback\n", clients, seconds);
    bool ok = true;
    for (const char* s : {"sqlite", "postgresql"}) {
        // RunStore stands before `&& ok` so that the second store is still measured after the
        // first has failed.
        if (store == "both" || store == s) ok = RunStore(s, clients, seconds) && ok;
    }
    return ok ? 0 : 1;
}
