#pragma once
// The texts of a screen's own parts: every screen sets its texts to the default font of the
// current language when it is set up, and its fixed labels to their UI strings then (the
// strings are read only once the loading screen has loaded them, and again after a language
// restart). A label names its string in the prefab's values: "values": {"uiString": 10}.
#include <cstdint>
#include <string>

#include "platform/ui/Node.h"

namespace Corvane::UI {

class ScreenTexts {
public:
    // UI string `code` of the current language; LookupError when it is not loaded.
    static const std::string& UiString(std::int32_t code);
    // The same, or the empty text when it is missing (a label must not stop a screen).
    static std::string UiStringOrEmpty(std::int32_t code);

    // Every text below `root` (root included) takes the default font.
    static void ApplyDefaultFont(Platform::Node& root);
    // Every text below `root` whose values name a "uiString" shows that string.
    static void ApplyUiStrings(Platform::Node& root);
};

}  // namespace Corvane::UI
