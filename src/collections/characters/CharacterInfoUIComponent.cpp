/*
 * Fills the profile panel for one character and slides it in and out. The constructor builds the
 * contents from the prefab, Initialize must run before the first Show, and Show sets every text
 * and picture before the slide begins. PanelSlide moves the outer panel node, while `_root` is the
 * prefab instance inside it. Close serves both the back button and the back key, and its answer
 * tells the back-key handling how far the closing has got.
 */
#include "collections/characters/CharacterInfoUIComponent.h"

#include "collections/CollectionTexts.h"
#include "collections/ICollectionHost.h"
#include "collections/characters/SubCharacterInfoCellView.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Prefab.h"
#include "tables/Table.h"

namespace Corvane::UI {

namespace {

using UIExtension::CharacterListUIComponentExtension::SubCharacterInfoCellView;

constexpr const char* PanelPrefab = "Layout/Prefabs/Characters/CharacterInfoPanel";
constexpr float SlideInOffset = 100;

// Goes from a source number to its record, and from there to the picture's name in the atlas. A
// missing record or atlas gives null, which leaves the image without a picture and lets the rest
// of the profile show.
Platform::SpritePtr SpriteOf(const char* atlasName, std::int32_t source) {
    const ::SourceList* record = ::Table::SourceList.Find(source);
    if (!record) return nullptr;
    auto atlas = Platform::Resources::LoadAtlas(atlasName);
    return atlas ? atlas->Sprite(record->Image) : nullptr;
}

}  // namespace

CharacterInfoUIComponent::CharacterInfoUIComponent(Platform::Node& panel, Platform::Scene& scene)
    : _slide(panel, scene.Tweens()) {
    // Whatever the panel node held before is removed, so the prefab instance is its only content.
    panel.DestroyChildren();
    Platform::Node& root = Platform::Prefab::Load(PanelPrefab)->Instantiate(panel);
    _root = Platform::NodeHandle(&root);
    titleText = &Platform::FindRequired<Platform::Text>(root, "TitleBar/Title");
    backButton = &Platform::FindRequired<UIExtension::Button>(root, "TitleBar/BackButton");
    backgroundImage = &Platform::FindRequired<Platform::Image>(root, "Wallpaper");
    thumbnailImage = &Platform::FindRequired<Platform::Image>(root, "Card/Thumbnail");
    statSlider = &Platform::FindRequired<Platform::Slider>(root, "Card/Stat");
    statText = &Platform::FindRequired<Platform::Text>(root, "Card/Stat/Label");
    maxText = &Platform::FindRequired<Platform::Text>(root, "Card/Stat/Max");
    informationText = &Platform::FindRequired<Platform::Text>(root, "Card/Information");
}

CharacterInfoUIComponent::~CharacterInfoUIComponent() = default;

CharacterInfoUIComponent& CharacterInfoUIComponent::Get() {
    return _component.Get("No object in the scene carries the CharacterInfoUIComponent");
}

void CharacterInfoUIComponent::Initialize() {
    CollectionTexts::ApplyToTree(*_root.Get());
    // The game screen can be set up more than once, and without the removal each set-up would add
    // another Close to the same button.
    backButton->onClick.RemoveAllListeners();
    backButton->onClick.AddListener([this] { Close(); });
    _slide.Hide();
}

void CharacterInfoUIComponent::Show(std::int32_t characterId) {
    // Checked before anything is written, so a second tap can't swap the contents of a profile
    // that is open or still sliding out.
    if (_slide.IsShown() || _slide.IsRunning()) return;
    const Character& character = ::Table::Character[characterId];
    _characterId = characterId;
    titleText->SetText(CollectionTexts::UiString(character.nameCode));
    informationText->SetText(CollectionTexts::UiString(character.informationCode));
    backgroundImage->SetSprite(SpriteOf(WallpaperAtlas, character.wallpaperImageCode));
    thumbnailImage->SetSprite(SpriteOf(ThumbnailAtlas, character.profileImageCode));
    SubCharacterInfoCellView::ShowStat(statSlider, statText, maxText, character.num,
                                       SubCharacterInfoCellView::ShowsStat(character.num));
    // The start lies 100 beyond the panel's own width: a panel 1080 wide starts at x 1180 and
    // slides to 0. On the way out it stops at 1080.
    _slide.In(_slide.Width() + SlideInOffset, SlideSeconds, Platform::Ease::OutCubic);
    ICollectionHost::Get().AssignNavigationHistory([this] { return Close(); });
}

CloseActionState CharacterInfoUIComponent::Close() {
    // Hidden is tested first, then running. A panel sliding either way is still shown, so it gets
    // past the first test and answers OnProcessing.
    if (!_slide.IsShown()) return CloseActionState::AlreadyClosed;
    if (_slide.IsRunning()) return CloseActionState::OnProcessing;
    _slide.Out(SlideSeconds, Platform::Ease::OutCubic, [this] {
        // The wallpaper is the largest picture of the game screen: let go of it until next time.
        backgroundImage->SetSprite(nullptr);
        // This runs after the panel has been hidden, so the pictures don't vanish while it is
        // still sliding.
        thumbnailImage->SetSprite(nullptr);
    });
    return CloseActionState::AvailableToClose;
}

}  // namespace Corvane::UI
