/*
 * Fetches the catalogue over HTTP and keeps either the parsed result or nothing. Load drops an
 * earlier download, checks the address and sends a stamped request; its completion goes to
 * Complete, which parses the body and calls back. The generation counter ties each completion to
 * the Load that sent it.
 */
#include "services/gamelink/Controller.h"

#include <ctime>
#include <utility>

#include "platform/core/Log.h"

namespace Tessaly::RecommendationGamesLink::Core {

Controller::Controller(Platform::HttpClient& http, GameLinkConfig config)
    : _http(http), _config(std::move(config)), _jsonURL(_config.CatalogueUrl()) {}

Controller::~Controller() {
    // The completion captures `this`, so a pending request must be cancelled before the members
    // go.
    Drop();
}

std::string Controller::GAME_LINK_NOTICE_URL() {
    return GameLinkConfig::Load().CatalogueUrl();
}

// With the generation raised first, a completion that still arrives for the old request returns at
// its check and cannot touch the next load.
void Controller::Drop() {
    ++_generation;
    _onCallBackLoadComplete = nullptr;
    if (auto request = std::exchange(_request, std::nullopt)) _http.Cancel(*request);
}

void Controller::Load(std::function<void()> onComplete) {
    Drop();
    gameLinkData.reset();
    _onCallBackLoadComplete = std::move(onComplete);
    if (!_config.IsFetchable(_jsonURL)) {
        if (_jsonURL.empty())
            Platform::Log::Info("cross-promotion: no content address is set; the window is empty");
        else
            Platform::Log::Warning("cross-promotion: the content address is not an https: one");
        if (auto callback = std::exchange(_onCallBackLoadComplete, nullptr)) callback();
        return;
    }
    const std::int64_t now = clock ? clock() : static_cast<std::int64_t>(std::time(nullptr));
    const std::string stamp = std::to_string(static_cast<std::int32_t>(now));
    // The stamp joins a query that is already there: with stamp 100, "x?a=1" becomes "x?a=1&100"
    // and "x" becomes "x?100".
    Platform::HttpRequest request = Platform::HttpRequest::Get(
        _jsonURL + (_jsonURL.find('?') == std::string::npos ? "?" : "&") + stamp);
    request.maxResponseBytes = GamesLinkData::MaxBytes;
    request.connectTimeout = connectTimeout;
    request.totalTimeout = totalTimeout;
    const std::uint64_t generation = _generation;
    _request =
        _http.Send(std::move(request), [this, generation](const Platform::HttpResponse& response) {
            if (generation != _generation) return;
            // Cleared before Complete, so Loading() is already false inside the callback and a
            // Load started there has no finished request to cancel.
            _request.reset();
            Complete(response);
        });
}

void Controller::Complete(const Platform::HttpResponse& response) {
    if (response.Answered() && response.status >= 200 && response.status < 300) {
        gameLinkData = GamesLinkData::Parse(response.body);
        if (!gameLinkData) Platform::Log::Warning("cross-promotion: the catalogue is not readable");
    } else {
        Platform::Log::Warning(std::string("cross-promotion: the catalogue did not arrive (") +
                               Platform::OutcomeName(response.outcome) + ", status " +
                               std::to_string(response.status) + ")");
    }
    // The member is emptied before the call, so a callback that starts another Load does not lose
    // the new callback it stores.
    if (auto callback = std::exchange(_onCallBackLoadComplete, nullptr)) callback();
}

}  // namespace Tessaly::RecommendationGamesLink::Core
