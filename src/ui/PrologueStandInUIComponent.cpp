/*
 * Shows a Prologue record's title and subtitle on the inherited story page, notes the calls it
 * receives, and passes a tap on to RootUIComponent.
 */
#include "ui/PrologueStandInUIComponent.h"

#include "tables/Table.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"

namespace Corvane::UI {

void PrologueStandInUIComponent::SetupComponent() {
    HidePage();
}

void PrologueStandInUIComponent::AssignData(std::int32_t index) {
    // Noted before the lookup, so the list keeps call order, with repeats.
    assignedIds.push_back(index);
    const ::Prologue& record = ::Table::Prologue[index];
    ShowPage(ScreenTexts::UiString(record.titleCode), ScreenTexts::UiString(record.subtitleCode));
}

void PrologueStandInUIComponent::EnableInteraction() {
    ++enableInteractionCount;
    EnableAfterDelay();
}

void PrologueStandInUIComponent::DeinitializeComponent() {
    ++deinitializeCount;
    HidePage();
}

void PrologueStandInUIComponent::OnTapped() {
    RootUIComponent::Get().OnPrologueDisplayComplete();
}

}  // namespace Corvane::UI
