/*
 * Looks the flow up again at each call, so no pointer outlives its scene.
 */
#include "ui/CheckpointFlow.h"

#include "platform/app/Scene.h"

namespace Corvane::UI {

ICheckpointFlow* ICheckpointFlow::Find() {
    Platform::Scene* scene = Platform::Scene::CurrentOrNull();
    return scene ? scene->Find<ICheckpointFlow>() : nullptr;
}

}  // namespace Corvane::UI
