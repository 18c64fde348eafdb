#pragma once
// The developer's test console: a panel over everything, opened and closed with F12 in a run
// that allows it (a development run, or the test_console setting), to move through the story
// quickly. It jumps to any chat node, edits a character's stat and unlock state, and unlocks
// or locks every achievement, history entry or route at once.
//
// The panel is the root of Layout/Prefabs/TestConsole/GameTestPanel; the parts it finds:
//   "Panel/GameIdRow/Field", "Panel/GameIdRow/JumpButton"           the chat id and the jump
//   "Panel/CharacterRow/Field", "Panel/CharacterRow/StateButton"    the character, its unlock
//   "Panel/StatRow/Field", "Panel/StatRow/ApplyButton"              the stat to write
//   "Panel/<Achievement|History|Route>Row/UnlockButton", ".../LockButton"   the bulk unlocks
//   "Panel/Status"                                                   what the last action did
//   "Panel/CloseButton"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/Component.h"
#include "platform/ui/Node.h"

namespace Platform {
class InputField;
class Scene;
class Text;
}  // namespace Platform

namespace Corvane::UI {

class GameTestUIComponent : public Platform::Component {
public:
    static constexpr const char* PanelPrefab = "Layout/Prefabs/TestConsole/GameTestPanel";

    // Makes the panel (hidden) on the scene's popup layer and listens for F12.
    explicit GameTestUIComponent(Platform::Scene& scene);
    ~GameTestUIComponent() override;

    static GameTestUIComponent& Get();

    // Whether this run may have the console: a development run, else the test_console
    // setting (off in the shipped settings).
    static bool IsAllowed(bool developmentRun);

    // What SetGameId does to the saves, for a run started at a chat id (--warp), before the
    // game starts: the autosave's chat log emptied, the music to resume with forgotten, the
    // chat id set and the autosave written. The game then enters there as it always does.
    static void WarpBeforeStart(std::int32_t chatId);

    // The text of a field as a chat id, character or stat: a whole 32-bit number, a sign
    // allowed, nothing else around it; nullopt otherwise.
    static std::optional<std::int32_t> ParseNumber(std::string_view text);

    Platform::InputField* gameIdInputField = nullptr;
    Platform::InputField* characterIdInputField = nullptr;
    Platform::InputField* characterStatInputField = nullptr;
    // The selected character, -1 for none (0 before the first selection).
    std::int32_t characterIndex = 0;
    std::int32_t characterStat = 0;

    // When shown, the chat id field shows the current chat id.
    void Show();
    void Close();
    void Toggle();
    bool IsShown() const;

    void SetGameId();
    void SetCharacterId(Platform::InputField& field);
    void SetCharacterStat(Platform::InputField& field);
    void ApplyCharacterStat();
    void SetCharacterState();
    void UnlockAllAchievement();
    void LockAllAchievement();
    void UnlockAllHistory();
    void LockAllHistory();
    void UnlockAllRoute();
    void LockAllRoute();

    // What the last action did, as the status line shows it.
    std::string Status() const;

private:
    void Bind(std::string_view path, void (GameTestUIComponent::*action)());
    void SetStatus(const std::string& text);
    bool HasSelectedCharacter() const;
    std::string DescribeCharacter() const;
    static bool CanEnterGame();

    Platform::Scene& _scene;
    Platform::NodeHandle _panel;
    Platform::Text* _status = nullptr;
    int _keyListener = 0;
    // Held by the back-key requests the console gives the game screen: one outliving the
    // console finds it gone instead of calling into it.
    std::shared_ptr<GameTestUIComponent*> _self = std::make_shared<GameTestUIComponent*>(this);

    static inline Platform::CachedComponent<GameTestUIComponent> _instance;
};

}  // namespace Corvane::UI
