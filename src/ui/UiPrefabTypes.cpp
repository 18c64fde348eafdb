#include "ui/UiPrefabTypes.h"

#include "chat/cells/ChatPrefabTypes.h"
#include "platform/ui/PrefabTypes.h"
#include "ui/SafeAreaComponent.h"

namespace Corvane::UI {

void RegisterUiPrefabTypes() {
    UIExtension::ChatUIComponentExtension::RegisterChatPrefabTypes();
    Platform::PrefabTypes::Register<SafeAreaComponent>("SafeArea", "Node");
}

}  // namespace Corvane::UI
