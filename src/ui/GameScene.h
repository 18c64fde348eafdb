#pragma once
// Puts the game into a scene: the layout values and prefab types, the UI strings for prefab
// texts, the fades, popups and toasts, the sound player, the story state's listeners, and the
// root with its loading and game screens. The window, the headless autoplay and the tests all
// build the game this way; Start() then runs the start-up.
#include <memory>

#include "platform/app/Scene.h"
#include "presentation/StoryToastListener.h"
#include "ui/GameStoryListener.h"

namespace Corvane::Utility {
class GlobalSoundComponent;
}

namespace Corvane::UI {

class RootUIComponent;

class GameScene {
public:
    // Raises DataError when the layout values or the fade presets cannot be read, and
    // PrefabError for a screen whose prefab cannot be built.
    explicit GameScene(Platform::Scene& scene);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    RootUIComponent& Root() const { return *_root; }
    Platform::Scene& Scene() const { return _scene; }

    // The start-up: the loading screen and the read of the tables.
    void Start();

private:
    Platform::Scene& _scene;
    GameStoryListener _screens;
    Utility::StoryToastListener _toasts{&_screens};
    int _resourcesUpdater = 0;
    std::unique_ptr<RootUIComponent> _root;
};

}  // namespace Corvane::UI
