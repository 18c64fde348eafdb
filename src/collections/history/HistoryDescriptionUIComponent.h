#pragma once
// The description of a history entry: its picture large, its title, and its text, which the
// player toggles over the picture on a dark veil. The panel slides in over the history tab
// from beyond the right edge and out again.
//
// The panel is made from Layout/Prefabs/History/HistoryDescriptionPanel inside the game
// screen's description panel node; the parts it finds:
//   "TitleBar/Title", "TitleBar/BackButton"   the entry's title; the back button closes
//   "Picture/Image"                           the picture (aspect kept)
//   "Picture/Veil"                            the dark veil behind the description (RawImage)
//   "Picture/Description"                     the description text
//   "Picture", "SwitchButton"                 buttons that toggle the description
#include <cstdint>
#include <vector>

#include "collections/PanelSlide.h"
#include "platform/app/Component.h"
#include "platform/app/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "presentation/CloseActionState.h"

namespace Corvane::UIExtension {

class HistoryDescriptionUIComponent : public Platform::Component {
public:
    static constexpr double SlideSeconds = 0.5;
    static constexpr double SwitchSeconds = 0.3;
    // How dark the veil behind the description is.
    static constexpr float VeilAlpha = 0.8f;

    HistoryDescriptionUIComponent(Platform::Node& panel, Platform::Scene& scene);
    ~HistoryDescriptionUIComponent() override;

    // NullReference when the scene has no history description panel.
    static HistoryDescriptionUIComponent& Get();

    Platform::Text* titleText = nullptr;
    Button* backButton = nullptr;
    Platform::Image* image = nullptr;
    Platform::RawImage* popoverImage = nullptr;
    Platform::Text* descriptionText = nullptr;

    // Once per game-screen set-up: fonts, the back button, hidden.
    void Initialize();
    // Opens History record `index`, its description hidden. Nothing while shown or sliding.
    void Show(int index);
    // AlreadyClosed when hidden, OnProcessing while it slides, else slides out and answers
    // AvailableToClose.
    UI::CloseActionState Close();
    // Shows the description over the picture, or hides it again; a switch in progress is
    // stopped where it is and turned round.
    void SwitchContent();

    bool IsShown() const { return _slide.IsShown(); }
    bool IsSliding() const { return _slide.IsRunning(); }
    bool IsSwitching() const { return _contentSwitchingSequence.IsRunning(); }
    // The History record shown last.
    int ShownIndex() const { return _index; }

private:
    Platform::Scene& _scene;
    UI::PanelSlide _slide;
    Platform::Sequence _contentSwitchingSequence;
    Platform::NodeHandle _root;
    std::vector<std::pair<Button*, int>> _switchListeners;
    int _index = 0;

    static inline Platform::CachedComponent<HistoryDescriptionUIComponent> _component;
};

}  // namespace Corvane::UIExtension
