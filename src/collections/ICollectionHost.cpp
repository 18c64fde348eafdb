/*
 * Resolves the host through one static cached lookup that its callers share.
 */
#include "collections/ICollectionHost.h"

#include "platform/app/Scene.h"

namespace Corvane::UI {

ICollectionHost& ICollectionHost::Get() {
    return _component.Get("No object in the scene carries the GameUIComponent");
}

}  // namespace Corvane::UI
