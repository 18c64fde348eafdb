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
#include "services/GameServiceSDKAdapter.h"
#include "state/StoryListener.h"
#include "ui/GameUIComponent.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"
#include "ui/SettingUIComponent.h"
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
    _http = std::make_unique<Platform::HttpClient>();
    _http->AttachTo(scene.Loop());
    _cloudAdapter = std::make_unique<Utility::GameServiceSDKAdapter>(*_http);
    _root = std::make_unique<RootUIComponent>(scene);
    scene.Register(*_root);
    _root->gameUIComponent->settingUIComponent->SetCloudAdapter(*_cloudAdapter);
    // Nobody sees the chat of a scene that draws nothing: its list is not laid out.
    if (scene.DrawsNothing()) _root->gameUIComponent->chatUIComponent->SetLayoutEnabled(false);
}

GameScene::~GameScene() {
    // A request still in flight is cancelled here and answers the settings panel, which must
    // still be there to hear it.
    _http.reset();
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
