/*
 * Makes popups by cloning prebuilt templates into one node under the popup layer. TemplateOf picks
 * the source for a type, CreateMessage clones, attaches and activates it, and the caller then
 * fills the popup it gets back. The order of the children under that node is the stacking order,
 * which FrontMostOpen reads from the end.
 */
#include "presentation/PopupMessageUtility.h"

#include <string>

#include "platform/app/Scene.h"
#include "platform/core/Errors.h"
#include "presentation/PopupTemplates.h"
#include "tables/Table.h"

namespace Corvane::Utility {

namespace {

constexpr int GameLinkWindowTextCode = 72;

}  // namespace

PopupMessageUtility::PopupMessageUtility(Platform::Node& layer)
    : spawnTransform(layer.Add<Platform::Node>("Popups")),
      popupMessageTemplate(PopupTemplates::Build(PopupTemplates::Kind::NoButton)),
      oneButtonMessageTemplate(PopupTemplates::Build(PopupTemplates::Kind::OneButton)),
      twoButtonMessageTemplate(PopupTemplates::Build(PopupTemplates::Kind::TwoButton)),
      gameLinkWindowTemplate(PopupTemplates::Build(PopupTemplates::Kind::Notice)) {
    spawnTransform->FillParent();
    _spawnNode = Platform::NodeHandle(spawnTransform);
}

PopupMessageUtility::~PopupMessageUtility() {
    // The layer may have been torn down first, taking the node with it; the handle then gives null
    // where the raw pointer would dangle.
    if (Platform::Node* spawn = _spawnNode.Get()) spawn->Destroy();
}

PopupMessageUtility& PopupMessageUtility::Get() {
    return _instance.Get();
}

void PopupMessageUtility::SetupComponent() {
    for (auto* popup : {popupMessageTemplate.get(), oneButtonMessageTemplate.get(),
                        twoButtonMessageTemplate.get(), gameLinkWindowTemplate.get()}) {
        if (popup) popup->Initialize();
    }
}

const PopupMessage* PopupMessageUtility::TemplateOf(MessageType messageType) const {
    switch (messageType) {
        case MessageType::NoButton:
            return popupMessageTemplate.get();
        case MessageType::OneButton:
            return oneButtonMessageTemplate.get();
        case MessageType::TwoButton:
            return twoButtonMessageTemplate.get();
        case MessageType::Notice:
            return gameLinkWindowTemplate.get();
    }
    // The switch has no default, so an integer such as 7 cast to the enum ends up here.
    throw Platform::ArgumentOutOfRange(
        "messageType: " + std::to_string(static_cast<int>(messageType)) +
        " is not a popup message type");
}

PopupMessage* PopupMessageUtility::FrontMostOpen() const {
    if (!spawnTransform) return nullptr;
    // The test compares before it decrements, so the unsigned index runs 2, 1, 0 for three
    // children and the loop stops there.
    for (std::size_t i = spawnTransform->ChildCount(); i-- > 0;) {
        auto* popup = dynamic_cast<PopupMessage*>(spawnTransform->Child(i));
        // A disposed popup stays among the children until the end of the frame and has to be
        // passed over.
        if (popup && !popup->IsDestroyed()) return popup;
    }
    return nullptr;
}

PopupMessage* PopupMessageUtility::CreateMessage(MessageType messageType) {
    const PopupMessage* source = TemplateOf(messageType);
    if (!source || !spawnTransform || !_spawnNode) return nullptr;
    auto copy = source->Clone();
    // Taken before the move below, which hands ownership to the spawn node; the caller gets a
    // pointer it does not own.
    auto* popup = dynamic_cast<PopupMessage*>(copy.get());
    if (!popup) return nullptr;
    spawnTransform->AddChild(std::move(copy));
    popup->SetActive(true);
    return popup;
}

void PopupMessageUtility::ShowGameLinkWindow() {
    PopupMessage* window = CreateMessage(MessageType::Notice);
    if (!window) return;
    window->SetupElement(::Table::Language[GameLinkWindowTextCode].content, "",
                         [window] { window->Dispose(); });
    onGameLinkWindowShown.Invoke(*window);
}

}  // namespace Corvane::Utility
