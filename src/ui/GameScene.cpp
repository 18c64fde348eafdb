/*
 * Assembles the game in a scene and takes it apart again. The constructor lays the base: layout
 * values, prefab setup, sound, plugins and the root component; services and the game screen follow
 * at once for Build::Whole, or later through BuildRest or Start. Those later steps check whether
 * they have already run, so the two routes can overlap. The destructor resets members in a chosen
 * order and takes back the global hooks the constructor set.
 */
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
#include "presentation/PopupMessageUtility.h"
#include "presentation/PresentationServices.h"
#include "services/PluginManager.h"
#include "services/gamelink/GameLinkWindowHost.h"
#include "state/StoryListener.h"
#include "ui/GameTestUIComponent.h"
#include "ui/GameUIComponent.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"
#include "ui/SettingUIComponent.h"
#include "ui/UiPrefabTypes.h"

namespace Corvane::UI {

namespace {

void ApplyNotchSetting() {
    const std::string setting = Platform::DeploymentSettings::ScreenNotch();
    // A setting that cannot be parsed is not fatal: it is logged and an empty notch is set.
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

GameScene::GameScene(Platform::Scene& scene, Build build) : _scene(scene) {
    // A throwing constructor runs no destructor, so this check comes before the global hooks are
    // set.
    if (!Platform::LayoutValues::Load())
        throw Platform::DataError(std::string(Platform::LayoutValues::FileName) +
                                  " cannot be read");
    RegisterUiPrefabTypes();
    Platform::Prefab::SetStringSource([](int code) { return ScreenTexts::UiStringOrEmpty(code); });
    ApplyNotchSetting();
    scene.Emplace<Utility::GlobalSoundComponent>(scene.Loop());
    Utility::StoryListener::instance.Set(_toasts);
    _resourcesUpdater = Platform::Resources::InstallUpdater(scene.Loop());
    _http = std::make_unique<Platform::HttpClient>();
    _http->AttachTo(scene.Loop());
    _plugins = std::make_unique<Utility::PluginManager>(scene, *_http);
    scene.Register(*_plugins);
    _root = std::make_unique<RootUIComponent>(scene);
    scene.Register(*_root);
    if (build == Build::Whole) BuildRest();
}

GameScene::~GameScene() {
    // A request still in flight is cancelled here and answers the settings panel, which must
    // still be there to hear it.
    _http.reset();
    _gameLinks.reset();
    // The root goes before the plugins because its settings panel was given their adapter.
    _root.reset();
    _plugins.reset();
    // Another scene may have set its own listener since; only this scene's is taken out.
    if (Utility::StoryListener::instance.Find() == &_toasts)
        Utility::StoryListener::instance.Reset();
    _scene.Loop().RemoveUpdater(_resourcesUpdater);
    Platform::Prefab::SetStringSource(nullptr);
}

void GameScene::BuildRest() {
    InstallServices();
    BuildGameScreen();
}

void GameScene::InstallServices() {
    if (_servicesInstalled) return;
    _servicesInstalled = true;
    Utility::PresentationServices::Install(_scene, _scene.Tweens());
    _gameLinks = std::make_unique<Tessaly::RecommendationGamesLink::View::GameLinkWindowHost>(
        Utility::PopupMessageUtility::Get(), *_http);
}

void GameScene::BuildGameScreen() {
    // gameUIComponent doubles as the mark that the screen exists; the root's BuildGameScreen must
    // set it, as the next lines use it.
    if (_root->gameUIComponent) return;
    _root->BuildGameScreen();
    _root->gameUIComponent->settingUIComponent->SetCloudAdapter(*_plugins->gameServiceSDKAdapter);
    // Nobody sees the chat of a scene that draws nothing: its list is not laid out.
    if (_scene.DrawsNothing()) _root->gameUIComponent->chatUIComponent->SetLayoutEnabled(false);
}

void GameScene::AddTestConsole() {
    // Calling this twice leaves one console.
    if (!_scene.Find<GameTestUIComponent>()) _scene.Emplace<GameTestUIComponent>(_scene);
}

// After Build::Whole both guarded calls here return at once, and only the root's Start does work.
void GameScene::Start() {
    // The tables start loading before the game screen is made: nothing needs it before the
    // player's tap, and the load's first wait runs meanwhile.
    InstallServices();
    _root->Start();
    BuildGameScreen();
}

}  // namespace Corvane::UI
