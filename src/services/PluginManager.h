#pragma once
// The one owner of the adapters around outside services: analytics and the cloud save. It
// makes and starts both when it is made, and everything else reaches them through it.
#include <memory>

#include "platform/app/Component.h"
#include "services/AnalyticsSDKAdapter.h"
#include "services/GameServiceSDKAdapter.h"

namespace Platform {
class HttpClient;
class Scene;
}  // namespace Platform

namespace Corvane::Utility {

class PluginManager : public Platform::Component {
public:
    // The cloud save sends its requests through `http` (the scene's one client), which must
    // outlive the manager.
    PluginManager(Platform::Scene& scene, Platform::HttpClient& http);
    // With an HTTP client of its own, stepped by the scene's frame loop.
    explicit PluginManager(Platform::Scene& scene);
    ~PluginManager() override;

    // The manager of the current scene; a scene without one gets one (which the scene owns).
    static PluginManager& Get();

    std::unique_ptr<AnalyticsSDKAdapter> analyticsSDKAdapter;
    std::unique_ptr<GameServiceSDKAdapter> gameServiceSDKAdapter;

private:
    void Start(Platform::Scene& scene, Platform::HttpClient& http);

    std::unique_ptr<Platform::HttpClient> _ownHttp;

    static inline Platform::CachedComponent<PluginManager> _instance;
};

}  // namespace Corvane::Utility
