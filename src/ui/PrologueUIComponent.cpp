/*
 * Fills the prologue page from a Prologue record and its atlas picture, and passes the player's
 * tap to RootUIComponent. SetupComponent hides the page, AssignData fills and shows it with the
 * tap prompt hidden, EnableInteraction starts the delay before taps count, and
 * DeinitializeComponent hides it again. Missing records or pictures are logged and the page still
 * opens, so the story can go on.
 */
#include "ui/PrologueUIComponent.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Prefab.h"
#include "presentation/IndexedFormat.h"
#include "tables/Table.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"
#include "ui/StoryPageText.h"

namespace Corvane::UI {

namespace {
constexpr std::int32_t ContinueCode = 0;
constexpr const char* PageName = "prologue page";
}  // namespace

PrologueUIComponent::PrologueUIComponent(Platform::Node& page, Platform::FrameLoop& loop)
    : TappablePage(page, loop) {
    image = &Platform::FindRequired<Platform::Image>(page, "Picture");
    titleText = &Platform::FindRequired<Platform::Text>(page, "SafeArea/Title");
}

void PrologueUIComponent::SetupComponent() {
    StopInteraction();
    RectTransform().SetAnchoredPosition({0, 0});
    ScreenTexts::ApplyDefaultFont(RectTransform());
    RectTransform().SetActive(false);
}

// For "Harbour" and "Night" this gives "<size=42>Harbour</size>", a line break, then
// "<size=80>Night</size>".
std::string PrologueUIComponent::TitleText(const std::string& title, const std::string& subtitle) {
    return Utility::IndexedFormat(TitleTextFormat, {std::to_string(TitleFontSize), title,
                                                    std::to_string(SubtitleFontSize), subtitle});
}

void PrologueUIComponent::AssignData(std::int32_t index) {
    Platform::Node& page = RectTransform();
    page.SetActive(true);
    // Without a record the title is left empty and no picture is looked up, but the page and its
    // prompt are still set up.
    const ::Prologue* record = ::Table::Prologue.Find(index);
    if (!record)
        Platform::Log::Error(std::string(PageName) + ": no Prologue record " +
                             std::to_string(index));
    const std::string which = "Prologue " + std::to_string(index);
    titleText->SetText(record ? TitleText(StoryPageText::UiString(PageName, record->titleCode,
                                                                  "the title of " + which),
                                          StoryPageText::UiString(PageName, record->subtitleCode,
                                                                  "the subtitle of " + which))
                              : std::string());
    continueText->SetText(StoryPageText::UiString(PageName, ContinueCode, "the tap prompt"));
    continueText->SetActive(false);

    // Loaded at first use and kept for later records; a null result is tried again at the next
    // call.
    if (!_atlas) _atlas = Platform::Resources::LoadAtlas(ImageAtlasName);
    Platform::SpritePtr picture = record && _atlas ? _atlas->Sprite(record->imageCode) : nullptr;
    if (record && !picture)
        Platform::Log::Warning(std::string(PageName) + ": no picture \"" + record->imageCode +
                               "\" in " + ImageAtlasName);
    std::optional<Platform::Vec2> size;
    if (picture)
        size = Platform::Vec2{static_cast<float>(picture->Width()),
                              static_cast<float>(picture->Height())};
    image->SetSprite(picture);
    image->SetSize(ImageSize(page.Size(), size));
    // Without a picture the night behind shows, not a plain white rectangle.
    image->SetColor(image->Color().WithAlpha(picture ? 1.0f : 0.0f));
}

Platform::Vec2 PrologueUIComponent::ImageSize(Platform::Vec2 page,
                                              std::optional<Platform::Vec2> picture) {
    if (!picture || picture->x <= 0 || picture->y <= 0) return page;
    // Fits the height unless that leaves the page's width uncovered. A square picture on a 1080 x
    // 1920 page becomes 1920 x 1920; on a 2000 x 1000 page the height fit is only 1000 wide, so it
    // becomes 2000 x 2000.
    const float ratio = picture->x / picture->y;
    if (page.y * ratio < page.x) return {page.x, page.x / ratio};
    return {page.y * ratio, page.y};
}

void PrologueUIComponent::EnableInteraction() {
    EnableInteractionAfterDelay();
}

void PrologueUIComponent::OnTapped() {
    RootUIComponent::Get().OnPrologueDisplayComplete();
}

void PrologueUIComponent::DeinitializeComponent() {
    StopInteraction();
    // Drops the image's hold on the picture; the atlas stays in its member for the next
    // AssignData.
    image->SetSprite(nullptr);
    RectTransform().SetActive(false);
}

// Null while the page is hidden or taps are not yet taken, so during the delay AutoplayHolds is
// true but there is nothing to tap.
Platform::Node* PrologueUIComponent::AutoplayTapTarget() const {
    return IsShown() && interactable ? &RectTransform() : nullptr;
}

}  // namespace Corvane::UI
