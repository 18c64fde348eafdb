#pragma once
// Puts the game into a scene: the layout values and prefab types, the UI strings for prefab
// texts, the fades, popups and toasts, the sound player, the story state's listeners, and the
// root with its loading and game screens. The window, the headless autoplay and the tests all
// build the game this way; Start() then runs the start-up.
#include <memory>

#include "platform/app/Scene.h"
#include "platform/net/HttpClient.h"
#include "presentation/StoryToastListener.h"
#include "ui/GameStoryListener.h"

namespace Corvane::Utility {
class GlobalSoundComponent;
class PluginManager;
}  // namespace Corvane::Utility

namespace Tessaly::RecommendationGamesLink::View {
class GameLinkWindowHost;
}

namespace Corvane::UI {

class RootUIComponent;

class GameScene {
public:
    enum class Build {
        Whole,
        // Only what the loading screen's first frame needs; the rest (the fades, popups and
        // toasts, the game screen) when BuildRest or Start is called.
        LoadingScreenFirst,
    };

    // Raises DataError when the layout values or the fade presets cannot be read, and
    // PrefabError for a screen whose prefab cannot be built.
    explicit GameScene(Platform::Scene& scene, Build build = Build::Whole);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    RootUIComponent& Root() const { return *_root; }
    // The scene's one HTTP client, stepped by its frame loop (the cloud save uses it).
    Platform::HttpClient& Http() const { return *_http; }
    Platform::Scene& Scene() const { return _scene; }

    // What LoadingScreenFirst left out; once.
    void BuildRest();
    // The start-up: the loading screen and the read of the tables; then whatever
    // LoadingScreenFirst left out.
    void Start();
    // The developer's test console, opened with F12; once, in a run that allows it.
    void AddTestConsole();

private:
    Platform::Scene& _scene;
    GameStoryListener _screens;
    Utility::StoryToastListener _toasts{&_screens};
    int _resourcesUpdater = 0;
    std::unique_ptr<Platform::HttpClient> _http;
    std::unique_ptr<Utility::PluginManager> _plugins;
    std::unique_ptr<Tessaly::RecommendationGamesLink::View::GameLinkWindowHost> _gameLinks;
    std::unique_ptr<RootUIComponent> _root;
    bool _servicesInstalled = false;

    void InstallServices();
    void BuildGameScreen();
};

}  // namespace Corvane::UI
