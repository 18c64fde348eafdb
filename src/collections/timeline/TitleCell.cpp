/*
 * Fills a title cell from its record: Initialize sets the font, and SetData turns titleCode into
 * the shown string.
 */
#include "collections/timeline/TitleCell.h"

#include "collections/CollectionTexts.h"
#include "tables/Table.h"

namespace Corvane::UIExtension::TimelineUIComponentExtension {

using UI::CollectionTexts;

void TitleCell::Initialize(int index) {
    TimelineCell::Initialize(index);
    CollectionTexts::UseDefaultFont(text);
}

void TitleCell::SetData() {
    TimelineCell::SetData();
    if (text) text->SetText(CollectionTexts::UiString(Record().titleCode));
}

std::unique_ptr<Platform::Node> TitleCell::CloneSelf() const {
    return std::make_unique<TitleCell>(*this);
}

void TitleCell::OnCloned(const Platform::CloneMap& map) {
    TimelineCell::OnCloned(map);
    // The copied pointer still names the template's text; without the remap, SetData would write
    // there instead of into this copy.
    text = map.Remap(text);
}

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension
