/*
 * Walks a screen's node tree and gives its texts their font and strings, taken from CommonData and
 * the Language table at the time of the call.
 */
#include "ui/ScreenTexts.h"

#include "platform/ui/Prefab.h"
#include "platform/ui/Text.h"
#include "presentation/CommonData.h"
#include "tables/Table.h"

namespace Corvane::UI {
namespace {

template <class Visit>
void ForEachText(Platform::Node& node, const Visit& visit) {
    if (auto* text = dynamic_cast<Platform::Text*>(&node)) visit(*text);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachText(*node.Child(i), visit);
}

}  // namespace

const std::string& ScreenTexts::UiString(std::int32_t code) {
    return ::Table::Language[code].content;
}

std::string ScreenTexts::UiStringOrEmpty(std::int32_t code) {
    // Find reports a missing code as null, so the lookup itself does not stop the caller.
    const ::Language* record = ::Table::Language.Find(code);
    return record ? record->content : std::string();
}

void ScreenTexts::ApplyDefaultFont(Platform::Node& root) {
    ForEachText(root, [](Platform::Text& text) { text.SetFont(Utility::CommonData::defaultFont); });
}

void ScreenTexts::ApplyUiStrings(Platform::Node& root) {
    ForEachText(root, [](Platform::Text& text) {
        // A text without this value keeps what it shows; one that names a missing code is blanked.
        const Platform::NodeValues& values = Platform::ValuesOf(text);
        if (values.Has("uiString")) text.SetText(UiStringOrEmpty(values.Get<int>("uiString")));
    });
}

}  // namespace Corvane::UI
