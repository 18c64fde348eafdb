#pragma once
// A character's profile: the character's wallpaper behind the portrait, the name, the
// statistic bar (for the characters the table marks, once an ending has been reached) and the
// profile text. It slides in over the character tab from beyond the right edge and out again,
// and lets go of its pictures when it has closed.
//
// The panel is made from Layout/Prefabs/Characters/CharacterInfoPanel inside the game
// screen's profile panel node; the parts it finds:
//   "TitleBar/Title", "TitleBar/BackButton"      the name; the back button closes
//   "Wallpaper", "Card/Thumbnail"                the wallpaper and the portrait
//   "Card/Stat" (Slider), "Card/Stat/Label", "Card/Stat/Max"   the statistic bar
//   "Card/Information"                           the profile text
#include <cstdint>

#include "collections/PanelSlide.h"
#include "platform/app/Component.h"
#include "platform/app/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "presentation/CloseActionState.h"

namespace Corvane::UI {

class CharacterInfoUIComponent : public Platform::Component {
public:
    static constexpr const char* WallpaperAtlas = "Images/CharacterWallpapers";
    static constexpr const char* ThumbnailAtlas = "Images/Thumbnails";
    static constexpr double SlideSeconds = 0.5;

    CharacterInfoUIComponent(Platform::Node& panel, Platform::Scene& scene);
    ~CharacterInfoUIComponent() override;

    // NullReference when the scene has no profile panel.
    static CharacterInfoUIComponent& Get();

    Platform::Text* titleText = nullptr;
    UIExtension::Button* backButton = nullptr;
    Platform::Image* backgroundImage = nullptr;
    Platform::Image* thumbnailImage = nullptr;
    Platform::Slider* statSlider = nullptr;
    Platform::Text* statText = nullptr;
    Platform::Text* maxText = nullptr;
    Platform::Text* informationText = nullptr;

    // Once per game-screen set-up: fonts, the back button, hidden.
    void Initialize();
    // Opens character `characterId`'s profile. Nothing while shown or sliding.
    void Show(std::int32_t characterId);
    // AlreadyClosed when hidden, OnProcessing while it slides, else slides out (the pictures
    // are let go and the panel hidden at the end) and answers AvailableToClose.
    CloseActionState Close();

    bool IsShown() const { return _slide.IsShown(); }
    bool IsSliding() const { return _slide.IsRunning(); }
    std::int32_t ShownCharacter() const { return _characterId; }

private:
    PanelSlide _slide;
    Platform::NodeHandle _root;
    std::int32_t _characterId = 0;

    static inline Platform::CachedComponent<CharacterInfoUIComponent> _component;
};

}  // namespace Corvane::UI
