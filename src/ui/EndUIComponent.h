#pragma once
// The end screen of a dream or an ending: the screen fades out, the ending's picture appears
// in its own shape with the title and subtitle low over it, and after a moment a tap leads on:
// after an ending into the ending credits, after a dream back into play (with the review
// request after the first dreams, when the player has not answered it yet).
//
// The page is the root of its prefab (Layout/Prefabs/End/EndScreen): the image "Picture" and
// the texts "SafeArea/Continue", "SafeArea/Title" and "SafeArea/Subtitle".
#include <cstdint>
#include <optional>
#include <string>

#include "chat/ChatScreens.h"
#include "platform/app/Component.h"
#include "platform/resources/Atlas.h"
#include "platform/ui/Image.h"
#include "ui/AutoplayScreen.h"
#include "ui/TappablePage.h"

namespace Corvane::UI {

class EndUIComponent : public Platform::Component,
                       public TappablePage,
                       public IEndScreen,
                       public IAutoplayScreen {
public:
    static constexpr const char* ImageAtlasName = "Images/Ends";
    // The dreams after which the review request may be asked.
    static constexpr std::int32_t FirstReviewedEnd = 6001;
    static constexpr std::int32_t LastReviewedEnd = 6004;

    EndUIComponent(Platform::Node& page, Platform::FrameLoop& loop);

    // NullReference "No object in the scene carries the EndUIComponent" when there is none.
    static EndUIComponent& Get();

    Platform::Image* image = nullptr;
    Platform::Text* titleText = nullptr;
    Platform::Text* subtitleText = nullptr;
    // The tap leads into the ending credits (an ending, not a dream).
    bool showEndCredit = false;
    // The End record shown.
    std::int32_t id = 0;

    // Hidden, at its origin, its texts in the default font; at every game-screen entry.
    void Initialize();
    void Show(std::int32_t index, bool doShowEndCredit) override;

    // The size of the picture on a panel of `panel` size: a picture that is not square keeps
    // its shape at the panel's height, a square one is as wide as the panel, and no picture
    // takes the whole panel.
    static Platform::Vec2 ImageSize(Platform::Vec2 panel, std::optional<Platform::Vec2> picture);
    // After a dream: the review request comes when the player has not dealt with it yet, the
    // dream is one of the first (6001 to 6004) and no ending has been reached (in that order).
    static bool AsksForReview(std::int32_t endId);

    std::string AutoplayName() const override { return showEndCredit ? "end" : "dream"; }
    bool AutoplayHolds() const override { return _holding; }
    Platform::Node* AutoplayTapTarget() const override;

protected:
    void OnTapped() override;

private:
    void Fill(Platform::Vec2 panel);

    Platform::AtlasPtr _atlas;
    bool _holding = false;
    static inline Platform::CachedComponent<EndUIComponent> _component;
};

}  // namespace Corvane::UI
