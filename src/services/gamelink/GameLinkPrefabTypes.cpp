/*
 * Registers four node types under the names prefabs use, each with its base type and, for the tile
 * and the window, the keys that fill their part pointers. The setters store plain addresses of
 * child nodes, so the parts are not owned by the types that point at them.
 */
#include "services/gamelink/GameLinkPrefabTypes.h"

#include "platform/ui/PrefabTypes.h"
#include "presentation/PresentationPrefabTypes.h"
#include "services/gamelink/GameLinkItem.h"
#include "services/gamelink/GameLinkWindow.h"
#include "services/gamelink/LinkButton.h"
#include "services/gamelink/RecommendationGamesLinkGroup.h"

namespace Tessaly::RecommendationGamesLink::View {

void RegisterGameLinkPrefabTypes() {
    using namespace Platform::PrefabKeys;
    using Corvane::UIExtension::Button;
    using Platform::Image;
    using Platform::Node;
    using Platform::Text;
    using Type = GameLinkItem::TYPE;
    Corvane::UIExtension::RegisterPresentationPrefabTypes();
    // "tileType" decides whether Init writes the label text. It does not choose the pool:
    // GameLinkWindow does that from an entry's Size. The tile code tests each of the three part
    // pointers before using it.
    Platform::PrefabTypes::Register<GameLinkItem>(
        "GameLinkItem", "Node",
        {
            Enum<GameLinkItem, Type>(
                "tileType", {{"Big", Type::BIG}, {"Normal", Type::NORMAL}, {"Empty", Type::EMPTY}},
                [](GameLinkItem& item, Type type) { item.m_type = type; }),
            Child<GameLinkItem, Image>(
                "picture", [](GameLinkItem& item, Image& image) { item.m_image = &image; }),
            Child<GameLinkItem, Text>("label",
                                      [](GameLinkItem& item, Text& text) { item.m_text = &text; }),
            Child<GameLinkItem, Button>(
                "button", [](GameLinkItem& item, Button& button) { item.m_button = &button; }),
        });
    // Without "content" the window builds no tiles; without "socialButton" it opens and simply has
    // no social link.
    Platform::PrefabTypes::Register<GameLinkWindow>(
        "GameLinkWindow", "Node",
        {
            Child<GameLinkWindow, Node>(
                "content",
                [](GameLinkWindow& window, Node& node) { window.m_contentRect = &node; }),
            Child<GameLinkWindow, Button>(
                "socialButton",
                [](GameLinkWindow& window, Button& button) { window.m_socialButton = &button; }),
        });
    // These two add no keys of their own. A LinkButton shows the picture on itself, so it needs no
    // picture part.
    Platform::PrefabTypes::Register<LinkButton>("LinkButton", "Button");
    Platform::PrefabTypes::Register<RecommendationGamesLinkGroup>("RecommendationGamesLinkGroup",
                                                                  "Node");
}

}  // namespace Tessaly::RecommendationGamesLink::View
