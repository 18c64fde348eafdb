#pragma once
// The node structure of the four popup templates. The structure is code; every size,
// padding, spacing and colour comes from the layout data under "Popup.<Kind>" and "Popup".
#include <memory>
#include <string_view>

#include "presentation/PopupMessage.h"

namespace Corvane::Utility::PopupTemplates {

enum class Kind { NoButton, OneButton, TwoButton, Notice };

// Layout data key of a kind: "NoButton", "OneButton", "TwoButton", "Notice".
std::string_view KeyOf(Kind kind);

// A detached, inactive template that covers its parent: a dimmer that takes every tap, the
// background with the main text, the kind's buttons and, for the notice, a "Content" node.
std::unique_ptr<PopupMessage> Build(Kind kind);

}  // namespace Corvane::Utility::PopupTemplates
