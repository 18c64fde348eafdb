/*
 * Fills the speech panel with a node's thumbnail and words, then optionally fits the panel to the
 * text and starts an endless pulse. Initialize supplies the chat view that Inactivate relays out.
 * Activate may run again while the panel is open, so sizing and pulse both start afresh each time.
 */
#include "chat/popovers/MonologPopoverUIComponent.h"

#include <algorithm>

#include "chat/ChatUIComponent.h"
#include "chat/cells/ChatCellParts.h"
#include "chat/cells/ChatText.h"
#include "platform/resources/Resources.h"
#include "presentation/CommonData.h"
#include "presentation/TweenAccess.h"
#include "tables/Table.h"

namespace Corvane::UI {

namespace {

using UIExtension::ChatUIComponentExtension::RequirePart;

// Half a breath in, half out; the thumbnail follows the panel a quarter second late.
constexpr double StepSeconds = 0.5;
constexpr double ThumbnailLag = 0.25;

}  // namespace

// The chat view and the running pulse are left out: a copy starts without either and needs its own
// Initialize before it can be closed. The three child pointers still refer to the original's nodes
// until OnCloned remaps them.
MonologPopoverUIComponent::MonologPopoverUIComponent(const MonologPopoverUIComponent& other)
    : PopoverUIComponent(other),
      animateOnActive(other.animateOnActive),
      resizeElementsOnActive(other.resizeElementsOnActive),
      animationScaleFactor(other.animationScaleFactor),
      defaultTextRectSize(other.defaultTextRectSize),
      contentSpace(other.contentSpace),
      contentPadding(other.contentPadding),
      backgroundImageRectTransform(other.backgroundImageRectTransform),
      thumbnailImage(other.thumbnailImage),
      text(other.text) {}

// The pulse's tweens and start callback hold raw node pointers, so it must not outlive the
// pop-over.
MonologPopoverUIComponent::~MonologPopoverUIComponent() {
    _animationSequence.Kill();
}

void MonologPopoverUIComponent::Initialize(ChatUIComponent& sender) {
    PopoverUIComponent::Initialize(sender);
    _chatUIComponent = &sender;
    RequirePart(*this, text, "text").SetFont(Utility::CommonData::defaultFont);
    SetActive(false);
}

void MonologPopoverUIComponent::Activate(int index) {
    SetActive(true);
    const ::ChatData& node = ::Table::ChatData[index];
    Platform::SpritePtr sprite;
    if (auto atlas = Platform::Resources::LoadAtlas(ThumbnailAtlas)) {
        sprite =
            atlas->Sprite(UIExtension::ChatUIComponentExtension::ThumbnailName(node.thumbnail));
    }
    RequirePart(*this, thumbnailImage, "thumbnailImage").SetSprite(std::move(sprite));
    RequirePart(*this, text, "text")
        .SetText(UIExtension::ChatUIComponentExtension::PrepareChatText(
            UIExtension::ChatUIComponentExtension::ChatTextOf(index)));
    if (resizeElementsOnActive) ResizeElements();
    if (animateOnActive) StartPulse();
}

// With the defaults, text preferring 650x500 gives a 650x500 label and an 800x1200 panel (2 * 500
// + 100 + 100). Text only 120 high still counts as 400, so the panel never gets lower than 1000.
void MonologPopoverUIComponent::ResizeElements() {
    Platform::Text& label = *text;
    Platform::Node& panel =
        RequirePart(*this, backgroundImageRectTransform, "backgroundImageRectTransform");
    // Measuring starts from the default size, not from the narrower or taller one the previous
    // monologue left.
    label.SetSize(defaultTextRectSize);
    const float preferredWidth = label.PreferredWidth();
    const float preferredHeight = label.PreferredHeight();
    const float textHeight = std::max(preferredHeight, defaultTextRectSize.y);
    label.SetSize({std::min(preferredWidth, defaultTextRectSize.x), textHeight});
    panel.SetSize({defaultTextRectSize.x + contentPadding.x,
                   2 * textHeight + contentSpace + contentPadding.y});
}

void MonologPopoverUIComponent::StartPulse() {
    // A monologue that refills the open panel would otherwise leave two pulses driving the same
    // scales.
    _animationSequence.Kill();
    Platform::TweenManager* tweens = UIExtension::CurrentTweensOrNull();
    if (!tweens) return;
    Platform::Node* panel =
        &RequirePart(*this, backgroundImageRectTransform, "backgroundImageRectTransform");
    Platform::Node* thumbnail = &RequirePart(*this, thumbnailImage, "thumbnailImage");
    const Platform::Vec2 big{animationScaleFactor, animationScaleFactor};
    const Platform::Vec2 rest{1, 1};
    // The cast selects the Vec2 overload of SetLocalScale; the float overload is used in the start
    // callback below.
    auto scale = [tweens](Platform::Node* node, Platform::Vec2 to) {
        return tweens
            ->To(node, &Platform::Node::LocalScale,
                 static_cast<void (Platform::Node::*)(Platform::Vec2)>(
                     &Platform::Node::SetLocalScale),
                 to, StepSeconds)
            .SetEase(Platform::Ease::InOutCubic);
    };
    // One round lasts 1.5 seconds: the panel grows from 0 to 0.5 and shrinks from 0.75 to 1.25,
    // while the thumbnail grows from 0.25 to 0.75 and shrinks from 1.0 to 1.5.
    _animationSequence = tweens->MakeSequence();
    _animationSequence.Insert(0, scale(panel, big));
    _animationSequence.Insert(ThumbnailLag, scale(thumbnail, big));
    const double back = ThumbnailLag + StepSeconds;
    _animationSequence.Insert(back, scale(panel, rest));
    _animationSequence.Insert(back + ThumbnailLag, scale(thumbnail, rest));
    // A pulse killed midway can leave both nodes enlarged, so a new one first puts them back to
    // scale 1.
    _animationSequence.SetLoops(-1, Platform::LoopType::Restart).OnStart([panel, thumbnail] {
        panel->SetLocalScale(1.0f);
        thumbnail->SetLocalScale(1.0f);
    });
}

void MonologPopoverUIComponent::Inactivate() {
    if (!IsOpen()) return;
    _animationSequence.Kill();
    RequirePart(*this, _chatUIComponent, "chat view").ResizeScrollRect(true);
    SetActive(false);
}

std::unique_ptr<Platform::Node> MonologPopoverUIComponent::CloneSelf() const {
    return std::make_unique<MonologPopoverUIComponent>(*this);
}

void MonologPopoverUIComponent::OnCloned(const Platform::CloneMap& map) {
    PopoverUIComponent::OnCloned(map);
    backgroundImageRectTransform = map.Remap(backgroundImageRectTransform);
    thumbnailImage = map.Remap(thumbnailImage);
    text = map.Remap(text);
}

}  // namespace Corvane::UI
