#pragma once
// The texts of the collection screens: UI strings by code and the default font of the current
// language. A missing string shows as the empty text: a collection entry whose title is not
// translated must not stop a whole tab from showing.
#include <cstdint>
#include <string>

#include "platform/ui/Node.h"

namespace Platform {
class Text;
}

namespace Corvane::UI {

class CollectionTexts {
public:
    // UI string `code` of the current language, or the empty text when it is missing.
    static std::string UiString(std::int32_t code);
    // Sets the default font on a text (when there is one).
    static void UseDefaultFont(Platform::Text* text);
    // Every text below `root` (root included) takes the default font, and every text whose
    // prefab values name a "uiString" shows that string: the fixed labels of a panel.
    static void ApplyToTree(Platform::Node& root);
};

}  // namespace Corvane::UI
