#pragma once
// The prologue page, the title page some story positions open with: when the game screen is
// entered at a prologue record's chat id, its picture covers the page, with the title above
// the subtitle, and after a moment a tap fades it out and starts the chat at that same id.
//
// The page is the root of its prefab (Layout/Prefabs/Prologue/PrologueScreen): the image
// "Picture" and the texts "SafeArea/Title" and "SafeArea/Continue".
#include <cstdint>
#include <optional>
#include <string>

#include "platform/resources/Atlas.h"
#include "platform/ui/Image.h"
#include "ui/AutoplayScreen.h"
#include "ui/PrologueScreen.h"
#include "ui/TappablePage.h"

namespace Corvane::UI {

class PrologueUIComponent : public TappablePage, public IPrologueScreen, public IAutoplayScreen {
public:
    static constexpr const char* ImageAtlasName = "Images/Prologues";
    static constexpr const char* TitleTextFormat = "<size={0}>{1}</size>\n<size={2}>{3}</size>";
    static constexpr int TitleFontSize = 42;
    static constexpr int SubtitleFontSize = 80;

    PrologueUIComponent(Platform::Node& page, Platform::FrameLoop& loop);

    Platform::Image* image = nullptr;
    Platform::Text* titleText = nullptr;

    void SetupComponent() override;
    void AssignData(std::int32_t index) override;
    void EnableInteraction() override;
    void DeinitializeComponent() override;

    // The title in the small size above the subtitle in the large one.
    static std::string TitleText(const std::string& title, const std::string& subtitle);
    // The size at which a picture covers a page of `page` size, keeping its shape and
    // reaching past the page in one direction; no picture takes the page's size.
    static Platform::Vec2 ImageSize(Platform::Vec2 page, std::optional<Platform::Vec2> picture);

    std::string AutoplayName() const override { return "prologue"; }
    bool AutoplayHolds() const override { return IsShown(); }
    Platform::Node* AutoplayTapTarget() const override;

protected:
    void OnTapped() override;

private:
    Platform::AtlasPtr _atlas;
};

}  // namespace Corvane::UI
