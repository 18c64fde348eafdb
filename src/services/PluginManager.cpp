/*
 * Builds both service adapters along with the manager, on a client handed in or on one of its own,
 * and finds or creates the current scene's manager.
 */
#include "services/PluginManager.h"

#include "platform/app/Scene.h"
#include "platform/net/HttpClient.h"

namespace Corvane::Utility {

PluginManager::PluginManager(Platform::Scene& scene, Platform::HttpClient& http) {
    Start(scene, http);
}

PluginManager::PluginManager(Platform::Scene& scene)
    : _ownHttp(std::make_unique<Platform::HttpClient>()) {
    _ownHttp->AttachTo(scene.Loop());
    Start(scene, *_ownHttp);
}

// Members are destroyed in reverse order of declaration, and _ownHttp is declared after the
// adapters, so without these resets the client would go first.
PluginManager::~PluginManager() {
    // The adapters go before the client they send through.
    gameServiceSDKAdapter.reset();
    analyticsSDKAdapter.reset();
}

void PluginManager::Start(Platform::Scene& scene, Platform::HttpClient& http) {
    analyticsSDKAdapter = std::make_unique<AnalyticsSDKAdapter>(scene.Loop());
    analyticsSDKAdapter->Initialize();
    gameServiceSDKAdapter = std::make_unique<GameServiceSDKAdapter>(http);
    gameServiceSDKAdapter->Initialize();
}

PluginManager& PluginManager::Get() {
    // On a cache miss the scene is searched before anything is added, so a manager already there
    // is used instead of a second one.
    if (PluginManager* cached = _instance.Cached()) return *cached;
    Platform::Scene& scene = Platform::Scene::Current();
    if (!scene.Find<PluginManager>()) scene.Emplace<PluginManager>(scene);
    return _instance.Get();
}

}  // namespace Corvane::Utility
