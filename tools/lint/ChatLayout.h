#pragma once
// The chat's cell templates and monologue pop-over as the game makes them: the chat view
// prefab of the assets names them, and each is instantiated from its own prefab with the
// layout values, then set up for a language as the chat view sets it up (its texts take the
// language's default font). The lint measures the story's words in their boxes with them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "tables/ChatData.h"
#include "tables/Languages.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {
class ChatCellView;
}
namespace Corvane::UI {
class MonologPopoverUIComponent;
}

namespace StoryLint {

class ChatLayout {
public:
    using ChatCellView = Corvane::UIExtension::ChatUIComponentExtension::ChatCellView;

    // The templates of the chat view in the assets that the asset directory points at, with
    // the layout values already loaded; null, with the reason in `error`, when the prefabs
    // cannot be read.
    static std::unique_ptr<ChatLayout> Load(std::string& error);
    ~ChatLayout();

    // Sets every template up for a language, as the chat view does at its set-up.
    void UseLanguage(Corvane::Data::Languages language);

    // A box a node's words are shown in.
    struct Box {
        std::string what;  // "bubble", "system message", "answer button", "monologue"
        const Platform::Text* label = nullptr;
        float width = 0;
        // The most lines the box may take (a layout value), and the key it comes from.
        std::optional<int> maxLines;
        std::string maxLinesKey;
    };

    // The boxes of a node's words: one, one per answer button of a choice, or none for a
    // node whose words are not shown as text. `error` says which template the chat would
    // need and the layout lacks.
    std::vector<Box> BoxesOf(const ChatData& node, std::string& error) const;

    // The number of answer buttons of the choice cell a choice node takes; nothing when the
    // layout has no such cell.
    std::optional<std::size_t> ButtonsOf(const ChatData& node) const;

    // Why a node cannot be shown with the templates there are (a position without a variant),
    // or empty.
    std::string MissingTemplate(const ChatData& node) const;

private:
    ChatLayout() = default;

    struct Templates {
        std::string name;  // how messages call the cell
        std::vector<ChatCellView*> cells;
    };
    const ChatCellView* Pick(const Templates& templates, std::int32_t index,
                             std::string& error) const;

    std::unique_ptr<Platform::Node> _root;
    Templates _thumbnail, _dialogue, _select, _system, _image, _artifact;
    Corvane::UI::MonologPopoverUIComponent* _monolog = nullptr;
};

}  // namespace StoryLint
