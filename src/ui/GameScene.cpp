#include "ui/GameScene.h"

#include "chat/ChatUIComponent.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/app/Screen.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DeploymentSettings.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "presentation/PresentationServices.h"
#include "state/StoryListener.h"
#include "ui/GameUIComponent.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"
#include "ui/UiPrefabTypes.h"

namespace Corvane::UI {

namespace {

void ApplyNotchSetting() {
    const std::string setting = Platform::DeploymentSettings::ScreenNotch();
    if (auto notch = Platform::Screen::ParseNotch(setting)) {
        Platform::Screen::SetNotch(*notch);
        return;
    }
    Platform::Log::Warning("screen_notch \"" + setting +
                           "\" is not \"top,bottom\" or \"top,bottom,left,right\" in canvas "
                           "units; the screen has no notch");
    Platform::Screen::SetNotch({});
}

}  // namespace

GameScene::GameScene(Platform::Scene& scene) : _scene(scene) {
    if (!Platform::LayoutValues::Load())
        throw Platform::DataError(std::string(Platform::LayoutValues::FileName) +
                                  " cannot be read");
    RegisterUiPrefabTypes();
    Platform::Prefab::SetStringSource([](int code) { return ScreenTexts::UiStringOrEmpty(code); });
    ApplyNotchSetting();
    Utility::PresentationServices::Install(scene, scene.Tweens());
    scene.Emplace<Utility::GlobalSoundComponent>(scene.Loop());
    Utility::StoryListener::instance.Set(_toasts);
    _resourcesUpdater = Platform::Resources::InstallUpdater(scene.Loop());
    _root = std::make_unique<RootUIComponent>(scene);
    scene.Register(*_root);
    // Nobody sees the chat of a scene that draws nothing: its list is not laid out.
    if (scene.DrawsNothing()) _root->gameUIComponent->chatUIComponent->SetLayoutEnabled(false);
}

GameScene::~GameScene() {
    _root.reset();
    if (Utility::StoryListener::instance.Find() == &_toasts)
        Utility::StoryListener::instance.Reset();
    _scene.Loop().RemoveUpdater(_resourcesUpdater);
    Platform::Prefab::SetStringSource(nullptr);
}

void GameScene::Start() {
    _root->Start();
}

}  // namespace Corvane::UI
