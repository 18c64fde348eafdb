/*
 * Gathers the prefab type registrations of the chat, the collections and the game links into one
 * call, and adds "SafeArea", the one type registered here directly.
 */
#include "ui/UiPrefabTypes.h"

#include "chat/cells/ChatPrefabTypes.h"
#include "collections/CollectionPrefabTypes.h"
#include "platform/ui/PrefabTypes.h"
#include "services/gamelink/GameLinkPrefabTypes.h"
#include "ui/SafeAreaComponent.h"

namespace Corvane::UI {

void RegisterUiPrefabTypes() {
    UIExtension::ChatUIComponentExtension::RegisterChatPrefabTypes();
    RegisterCollectionPrefabTypes();
    Tessaly::RecommendationGamesLink::View::RegisterGameLinkPrefabTypes();
    Platform::PrefabTypes::Register<SafeAreaComponent>("SafeArea", "Node");
}

}  // namespace Corvane::UI
