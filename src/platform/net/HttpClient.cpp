/*
 * Runs HTTP transfers side by side on one libcurl multi handle and hands each result to its
 * completion. Send files a request either under the running transfers or under the refused ones;
 * Poll, Cancel and CancelAll take it out again. They first collect completions with their
 * responses in a local list and call them only after the maps are up to date, so a completion can
 * itself send or cancel. There is no locking, so all calls on one client must come from one thread
 * at a time.
 */
#include "platform/net/HttpClient.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/HttpTransfer.h"
#include "platform/routine/FrameLoop.h"

namespace Platform {
namespace {

// libcurl's global set-up must come before its other use and is shared by the process, so the flag
// covers all clients, even when two are constructed at once.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Finished = std::vector<std::pair<HttpClient::Completion, HttpResponse>>;

// Each completion runs even when an earlier one throws: one faulty caller must not cost the
// others their answer.
void Deliver(Finished& finished) {
    for (auto& [completion, response] : finished) {
        // A request may be sent without a completion; calling an empty std::function would throw.
        if (!completion) continue;
        try {
            completion(response);
        } catch (const std::exception& error) {
            Log::Error(std::string("an HTTP completion failed: ") + error.what());
        }
    }
}

HttpResponse CancelledResponse() {
    HttpResponse response;
    response.outcome = HttpResponse::Outcome::Cancelled;
    response.error = "the request was cancelled";
    return response;
}

}  // namespace

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.body = std::move(json);
    request.headers.emplace_back("Content-Type", "application/json");
    return request;
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

const char* OutcomeName(HttpResponse::Outcome outcome) {
    switch (outcome) {
        case HttpResponse::Outcome::Answered:
            return "Answered";
        case HttpResponse::Outcome::NetworkError:
            return "NetworkError";
        case HttpResponse::Outcome::TooLarge:
            return "TooLarge";
        case HttpResponse::Outcome::Refused:
            return "Refused";
        case HttpResponse::Outcome::Cancelled:
            return "Cancelled";
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets the
    // compiler warn when a new outcome has no name here.
    return "?";
}

// An id is in at most one of the two maps, and an easy handle belongs to the multi handle just as
// long as its transfer is in `running`. Ids start at 1 and rise, so the maps keep sending order.
struct HttpClient::Impl {
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::map<RequestId, std::unique_ptr<HttpTransfer>> running;
    // Requests refused before sending, answered at the next poll.
    std::map<RequestId, std::pair<Completion, HttpResponse>> refused;

    // Hands the transfer over to the caller, or nullptr for an unknown id. The handle leaves the
    // multi handle here because the transfer's destructor cleans it up, and libcurl wants it
    // removed before that.
    std::unique_ptr<HttpTransfer> Remove(RequestId id) {
        auto it = running.find(id);
        if (it == running.end()) return nullptr;
        std::unique_ptr<HttpTransfer> transfer = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi, transfer->Handle());
        return transfer;
    }
};

HttpClient::HttpClient(HttpClientSettings settings)
    : _settings(std::move(settings)), _impl(std::make_unique<Impl>()) {
    InitialiseCurlOnce();
    _impl->multi = curl_multi_init();
    if (_impl->multi == nullptr) throw std::runtime_error("the HTTP client could not start");
}

// Detaching first stops the loop from calling a client that is going away, so a loop still
// attached must be alive here. CancelAll then empties the multi handle before it is cleaned up.
HttpClient::~HttpClient() {
    Detach();
    CancelAll();
    curl_multi_cleanup(_impl->multi);
}

// Nothing is transferred yet; the next Poll does that. A refused request also gets an id, so the
// caller can cancel it like any other.
HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion completion) {
    const RequestId id = _impl->nextId++;
    auto transfer = std::make_unique<HttpTransfer>(std::move(request), std::move(completion));
    std::string error;
    if (transfer->Prepare(_settings, error) &&
        curl_multi_add_handle(_impl->multi, transfer->Handle()) == CURLM_OK) {
        _impl->running.emplace(id, std::move(transfer));
        return id;
    }
    HttpResponse response;
    response.outcome = HttpResponse::Outcome::Refused;
    // Prepare explains its own failures; the text stays empty only when adding the handle to the
    // multi handle failed.
    response.error = error.empty() ? "the HTTP client could not start the transfer" : error;
    _impl->refused.emplace(id, std::make_pair(transfer->TakeCompletion(), std::move(response)));
    return id;
}

void HttpClient::Poll() {
    Finished finished;
    for (auto& [id, entry] : _impl->refused) finished.push_back(std::move(entry));
    _impl->refused.clear();

    int stillRunning = 0;
    curl_multi_perform(_impl->multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied now because the message is no longer valid once Remove takes its handle out of
        // the multi handle.
        const CURLcode result = message->data.result;
        HttpTransfer* raw = nullptr;
        // Prepare stored the transfer's own address in the handle; comparing it with the map's
        // pointers finds the id.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        for (auto& [id, transfer] : _impl->running) {
            if (transfer.get() != raw) continue;
            std::unique_ptr<HttpTransfer> done = _impl->Remove(id);
            HttpResponse response = done->Finish(result);
            finished.emplace_back(done->TakeCompletion(), std::move(response));
            // Remove has erased the entry this loop stands on, so stepping further would use an
            // invalid iterator.
            break;
        }
    }
    Deliver(finished);
}

void HttpClient::Wait(std::chrono::milliseconds limit) {
    // Refused requests are ready to be answered, so waiting would only delay them. Completions are
    // not called here; that takes a Poll afterwards.
    if (!_impl->refused.empty()) return;
    curl_multi_poll(_impl->multi, nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

void HttpClient::AttachTo(FrameLoop& loop) {
    // Leaves a previous loop, or the same one, so that a client never has two updaters.
    Detach();
    _loop = &loop;
    // A window that sleeps while nothing moves must still wake for the answer a request is
    // waiting for: frames keep coming while one is in flight.
    _updaterId = loop.AddUpdater(
        FramePhase::Update, [this](FrameLoop&) { Poll(); }, [this] { return InFlight() > 0; });
}

void HttpClient::Detach() {
    if (_loop == nullptr) return;
    _loop->RemoveUpdater(_updaterId);
    _loop = nullptr;
    _updaterId = 0;
}

bool HttpClient::Cancel(RequestId id) {
    Finished finished;
    // A request refused earlier keeps its Refused response and merely gets it sooner; only a
    // running one is answered as Cancelled.
    if (auto it = _impl->refused.find(id); it != _impl->refused.end()) {
        finished.push_back(std::move(it->second));
        _impl->refused.erase(it);
    } else if (std::unique_ptr<HttpTransfer> transfer = _impl->Remove(id)) {
        finished.emplace_back(transfer->TakeCompletion(), CancelledResponse());
    } else {
        return false;
    }
    Deliver(finished);
    return true;
}

void HttpClient::CancelAll() {
    // Completions may send new requests; those are cancelled in the next round, so that
    // nothing is left running when this returns.
    while (!_impl->running.empty() || !_impl->refused.empty()) {
        // A fresh list for each round holds what the previous round's completions sent. The loop
        // ends once they stop sending, so a completion must not resend unconditionally when
        // cancelled.
        Finished finished;
        for (auto& [id, entry] : _impl->refused) finished.push_back(std::move(entry));
        _impl->refused.clear();
        while (!_impl->running.empty()) {
            std::unique_ptr<HttpTransfer> transfer = _impl->Remove(_impl->running.begin()->first);
            finished.emplace_back(transfer->TakeCompletion(), CancelledResponse());
        }
        Deliver(finished);
    }
}

// Refused requests count too, which keeps an attached loop awake until the Poll that answers them.
std::size_t HttpClient::InFlight() const {
    return _impl->running.size() + _impl->refused.size();
}

}  // namespace Platform
