#include "state/StoryListener.h"

namespace Corvane::Utility {
namespace {

StoryListener*& Current() {
    static StoryListener* listener = nullptr;
    return listener;
}

}  // namespace

StoryListener* StoryListener::Get() {
    return Current();
}

void StoryListener::Set(StoryListener* listener) {
    Current() = listener;
}

}  // namespace Corvane::Utility
