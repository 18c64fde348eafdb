/*
 * Checks a picture address, sends the request and hands the decoded sprite to the caller. False
 * from Start means nothing was sent and neither callback will run; true promises only a request,
 * not a picture.
 */
#include "services/gamelink/PictureFetch.h"

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/resources/DownloadedPicture.h"

namespace Tessaly::RecommendationGamesLink::Core {

bool PictureFetch::Start(Platform::HttpClient& http, const GameLinkConfig& config,
                         const std::string& url, Token token,
                         std::function<void(Platform::SpritePtr)> arrived,
                         std::function<void()> ended) {
    if (url.empty()) return false;
    if (!config.IsFetchable(url)) {
        Platform::Log::Warning("cross-promotion: a picture address is not an https: one");
        return false;
    }
    Platform::HttpRequest request = Platform::HttpRequest::Get(url);
    request.maxResponseBytes = MaxBytes;
    http.Send(std::move(request),
              [token, url, arrived = std::move(arrived),
               ended = std::move(ended)](const Platform::HttpResponse& response) {
                  // The callers' callbacks capture a raw this, so the check comes before either is
                  // called. An expired token skips ended as well as arrived.
                  if (token.expired()) return;
                  Platform::SpritePtr picture;
                  if (response.Answered() && response.status >= 200 && response.status < 300) {
                      picture = Platform::DownloadedPicture::Decode(Platform::View(response.body),
                                                                    url, {MaxSide, MaxSide});
                  }
                  // Runs after failures too: a 404 leaves picture null, so ended is called and
                  // arrived is not. On success it comes first, so a tile's pending address is
                  // cleared before its sprite changes.
                  if (ended) ended();
                  if (picture && arrived) arrived(std::move(picture));
              });
    return true;
}

}  // namespace Tessaly::RecommendationGamesLink::Core
