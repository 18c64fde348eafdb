#pragma once
// The death screen: when the script ends play with a death, the screen fades out, the
// death's title and subtitle appear over a cold night, and after a moment a tap goes back
// into the game screen, which resumes from the autosave the death wrote (its reset node, an
// empty chat).
//
// The page is the root of its prefab (Layout/Prefabs/Death/DeathScreen): the texts
// "SafeArea/Title", "SafeArea/Subtitle" and "SafeArea/Continue".
#include <cstdint>
#include <string>

#include "chat/ChatScreens.h"
#include "platform/app/Component.h"
#include "ui/AutoplayScreen.h"
#include "ui/TappablePage.h"

namespace Corvane::UI {

class DeathUIComponent : public Platform::Component,
                         public TappablePage,
                         public IDeathScreen,
                         public IAutoplayScreen {
public:
    DeathUIComponent(Platform::Node& page, Platform::FrameLoop& loop);

    // NullReference "No object in the scene carries the DeathUIComponent" when there is none.
    static DeathUIComponent& Get();

    Platform::Text* titleText = nullptr;
    Platform::Text* subtitleText = nullptr;

    // Hidden, at its origin, its texts in the default font; at every game-screen entry.
    void Initialize();
    // The death of End record `id`: title UI string `id`, subtitle its subtitleCode.
    void Show(std::int32_t id) override;

    std::string AutoplayName() const override { return "death"; }
    bool AutoplayHolds() const override { return _holding; }
    Platform::Node* AutoplayTapTarget() const override;

protected:
    void OnTapped() override;

private:
    void Fill(std::int32_t id);

    bool _holding = false;
    static inline Platform::CachedComponent<DeathUIComponent> _component;
};

}  // namespace Corvane::UI
