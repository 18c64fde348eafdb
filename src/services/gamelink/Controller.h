#pragma once
// Downloads the cross-promotion catalogue. Every Load fetches it again (with the time in the
// query, so no cache on the way answers with an old one) and calls back once when it ended,
// whatever happened; gameLinkData then holds the catalogue, or nothing after any failure.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "services/gamelink/GameLinkConfig.h"
#include "services/gamelink/GamesLinkData.h"

namespace Tessaly::RecommendationGamesLink::Core {

class Controller {
public:
    explicit Controller(Platform::HttpClient& http, GameLinkConfig config = GameLinkConfig::Load());
    // A load still under way is dropped without calling back.
    ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // The catalogue's address of the deployment's settings.
    static std::string GAME_LINK_NOTICE_URL();

    // Starts a fresh download; a load still under way is dropped without calling back. The
    // callback runs on the main thread, from the client's poll (at once when the address is
    // not one the game downloads from).
    void Load(std::function<void()> onComplete);
    bool Loading() const { return _request.has_value(); }

    // The last catalogue read; none while loading and after a failure.
    std::optional<GamesLinkData> gameLinkData;

    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{20000};
    // The seconds since 1970 put into the query; tests fix it.
    std::function<std::int64_t()> clock;

    const GameLinkConfig& Config() const { return _config; }

private:
    Platform::HttpClient& _http;
    GameLinkConfig _config;
    std::string _jsonURL;
    std::function<void()> _onCallBackLoadComplete;
    std::optional<Platform::HttpClient::RequestId> _request;
    std::uint64_t _generation = 0;

    void Complete(const Platform::HttpResponse& response);
    void Drop();
};

}  // namespace Tessaly::RecommendationGamesLink::Core
