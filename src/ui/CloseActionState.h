#pragma once
// The answer of a panel to a close request from the back key: it was not open, it is busy (a
// slide is running, a reply is awaited) and stays open, or it closes now.
#include <cstdint>
#include <functional>

namespace Corvane::UI {

enum class CloseActionState : std::int32_t {
    AlreadyClosed = 0,
    OnProcessing = 1,
    AvailableToClose = 2,
};

using CloseRequest = std::function<CloseActionState()>;

}  // namespace Corvane::UI
