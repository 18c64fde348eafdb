#include "ui/GameStoryListener.h"

#include "chat/sound/GlobalSoundComponent.h"
#include "platform/app/Scene.h"
#include "ui/GameUIComponent.h"

namespace Corvane::UI {

namespace {

// The game screen of the running scene, if there is one (a badge set while none is loaded
// is shown from the saved flag at the next entry).
GameUIComponent* GameScreenOrNull() {
    Platform::Scene* scene = Platform::Scene::CurrentOrNull();
    return scene ? scene->Find<GameUIComponent>() : nullptr;
}

}  // namespace

void GameStoryListener::OnAchievementNotice() {
    if (GameUIComponent* game = GameScreenOrNull())
        game->UpdateNoticingIcon(GameUIComponent::TabUIType::Achievement, true);
}

void GameStoryListener::OnTimelineNotice() {
    if (GameUIComponent* game = GameScreenOrNull())
        game->UpdateNoticingIcon(GameUIComponent::TabUIType::Timeline, true);
}

void GameStoryListener::OnBackgroundMusicVolume(float volume) {
    Platform::Scene* scene = Platform::Scene::CurrentOrNull();
    if (auto* sound = scene ? scene->Find<Utility::GlobalSoundComponent>() : nullptr)
        sound->OnBackgroundMusicVolume(volume);
}

void GameStoryListener::OnEffectSoundVolume(float volume) {
    Platform::Scene* scene = Platform::Scene::CurrentOrNull();
    if (auto* sound = scene ? scene->Find<Utility::GlobalSoundComponent>() : nullptr)
        sound->OnEffectSoundVolume(volume);
}

}  // namespace Corvane::UI
