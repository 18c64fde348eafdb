/*
 * Unregisters a dying component, which also makes cached component pointers stale.
 */
#include "platform/app/Component.h"

#include "platform/app/Scene.h"

namespace Platform {

Component::~Component() {
    if (_scene) _scene->Unregister(*this);
}

}  // namespace Platform
