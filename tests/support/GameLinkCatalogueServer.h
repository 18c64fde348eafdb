/*
 * Registers a catalogue route and four picture routes on a loopback server, then starts it. The
 * catalogue handler runs on the server's side while a test changes the body and delay, so those
 * fields and the last query are shared under a mutex. The picture routes build their answers per
 * request and share nothing.
 */
#pragma once
// A content server on loopback for the cross-promotion window: it serves the catalogue at the
// address the game asks for, and pictures that decode, that do not, that come slowly, and one
// that is larger than the game takes. What it serves can be changed between requests.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace Platform::Testing {

// A small PNG of one colour, made with SDL_image.
inline std::string SolidPng(int width, int height, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error("no surface for the test picture");
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    // Room for the raw pixels plus 64 KiB for PNG overhead: a 48 by 16 picture gets 65536 + 3072 =
    // 68608 bytes.
    std::vector<char> buffer(64 * 1024 + static_cast<std::size_t>(width) * height * 4);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The final 0 leaves the stream open, so its position can be read afterwards as the length of
    // the PNG.
    const int saved = IMG_SavePNG_RW(surface, rw, 0);
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    // Checked only after the stream and surface are released, so throwing leaves neither behind.
    if (saved != 0 || size <= 0) throw std::runtime_error("the test picture was not written");
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

class GameLinkCatalogueServer {
public:
    static constexpr const char* CataloguePath =
        "/RecommendationGamesLink/Lanternfall/GameLink.json";

    GameLinkCatalogueServer() {
        auto& server = _server.Server();
        server.Get(CataloguePath,
                   [this](const httplib::Request& request, httplib::Response& response) {
                       ++_catalogueRequests;
                       std::string body;
                       int delay = 0;
                       {
                           // Body and delay are copied together and the lock ends before the
                           // sleep, so a slow answer blocks neither SetCatalogue nor LastQuery,
                           // and a change made meanwhile affects later requests only.
                           std::lock_guard lock(_mutex);
                           body = _catalogue;
                           delay = _catalogueDelayMs;
                           // Keeps just the name of the first query parameter, not its value;
                           // empty when the request has none.
                           _lastQuery = request.params.empty() ? "" : request.params.begin()->first;
                       }
                       if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                       response.set_content(body, "application/json");
                   });
        server.Get("/pictures/good.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(SolidPng(48, 16, 0x2e, 0x8b, 0x57), "image/png");
        });
        server.Get("/pictures/slow.png", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            response.set_content(SolidPng(48, 16, 0x8b, 0x2e, 0x57), "image/png");
        });
        server.Get(
            "/pictures/broken.png", [](const httplib::Request&, httplib::Response& response) {
                // The PNG signature is right but no valid chunk follows, so the data looks like a
                // PNG and still fails to decode.
                response.set_content(
                    std::string("\x89PNG\r\n\x1a\n", 8) + "not the rest of a picture", "image/png");
            });
        server.Get("/pictures/oversize.png",
                   [](const httplib::Request&, httplib::Response& response) {
                       std::string body = SolidPng(8, 8, 1, 2, 3);
                       // Zeros pad a valid small PNG to 5242880 bytes, so its size is what sets it
                       // apart, not a damaged header.
                       body.resize(5 * 1024 * 1024, '\0');
                       response.set_content(body, "image/png");
                   });
        // Started after every route is registered, so no request can arrive before its handler
        // exists.
        _server.Start();
    }

    void SetCatalogue(std::string body, int delayMs = 0) {
        std::lock_guard lock(_mutex);
        _catalogue = std::move(body);
        _catalogueDelayMs = delayMs;
    }
    std::string BaseUrl() const { return _server.Url(""); }
    std::string Url(const std::string& path) const { return _server.Url(path); }
    int CatalogueRequests() const { return _catalogueRequests; }
    std::string LastQuery() {
        std::lock_guard lock(_mutex);
        return _lastQuery;
    }

private:
    std::mutex _mutex;
    std::string _catalogue = R"({"datas": [], "enable": true})";
    int _catalogueDelayMs = 0;
    std::string _lastQuery;
    // Atomic because the handler raises it, and tests read it, without the mutex.
    std::atomic<int> _catalogueRequests{0};
    // Declared last so that it is destroyed first, while the fields its handler reaches through
    // `this` still exist.
    LoopbackHttpServer _server;
};

}  // namespace Platform::Testing
