/*
 * Tells the prefab loader how to fill a Button from data: each entry pairs a key with a small
 * setter, and the whole table is registered together with the type.
 */
#include "presentation/PresentationPrefabTypes.h"

#include "platform/ui/PrefabTypes.h"
#include "presentation/Button.h"

namespace Corvane::UIExtension {

namespace {

using namespace Platform::PrefabKeys;

// The setters capture nothing and write to the button they are given, so one table serves any
// number of buttons. The label entry stores the address of a child text node, the same member
// through which PopupMessage sets a button's label.
std::vector<Platform::PrefabKey> ButtonKeys() {
    // The layout section first, so that a prefab's own feedback values win over it.
    return {
        String<Button>("layoutValues",
                       [](Button& b, std::string key) { b.ApplyLayoutValues(key); }),
        Int<Button>("transitionType",
                    [](Button& b, int v) { b.transitionType = static_cast<TransitionType>(v); }),
        Float<Button>("transitionDuration", [](Button& b, float v) { b.transitionDuration = v; }),
        Float<Button>("scaleFactorOnPressed",
                      [](Button& b, float v) { b.scaleFactorOnPressed = v; }),
        Float<Button>("scaleFactorOnDisabled",
                      [](Button& b, float v) { b.scaleFactorOnDisabled = v; }),
        ColorValue<Button>("colorOnNormal",
                           [](Button& b, Platform::Color v) { b.colorOnNormal = v; }),
        ColorValue<Button>("colorOnPressed",
                           [](Button& b, Platform::Color v) { b.colorOnPressed = v; }),
        ColorValue<Button>("colorOnDisabled",
                           [](Button& b, Platform::Color v) { b.colorOnDisabled = v; }),
        Child<Button, Platform::Text>("label", [](Button& b, Platform::Text& t) { b.text = &t; }),
    };
}

}  // namespace

void RegisterPresentationPrefabTypes() {
    Platform::PrefabTypes::Register<Button>("Button", "PushButton", ButtonKeys());
}

}  // namespace Corvane::UIExtension
