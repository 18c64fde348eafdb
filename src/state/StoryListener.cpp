/*
 * Reads and fills the one shared listener slot; setting null empties it.
 */
#include "state/StoryListener.h"

namespace Corvane::Utility {

StoryListener* StoryListener::Get() {
    return instance.Find();
}

void StoryListener::Set(StoryListener* listener) {
    if (listener) {
        instance.Set(*listener);
    } else {
        instance.Reset();
    }
}

}  // namespace Corvane::Utility
