// The script's verbs: what a command slot does when the runner leaves a node or the player
// answers. The current node is DataManager::Id when the command runs: the node being left, or
// the chosen node after an answer.
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "chat/ChatNodes.h"
#include "chat/ChatScreens.h"
#include "chat/ChatUIComponent.h"
#include "chat/ScriptValue.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "presentation/TransitionComponent.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "tables/TagManager.h"

namespace Corvane::UI {

namespace {

using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;
using NodeType = TagManager::Table::Tag::NodeType;
using Utility::DataManager;
using Utility::GlobalSoundComponent;

constexpr const char* BackgroundFolder = "Images/ChatViewBackgrounds/";

std::int32_t ParseOrFail(const std::string& value, const char* message) {
    auto parsed = ScriptValue::ParseInt32(value);
    if (!parsed) throw Platform::DataError(message);
    return *parsed;
}

// Set, Add and Sub of an event never fail: anything but a number means the current node.
std::int32_t EventNumber(const std::string& value) {
    return ScriptValue::ParseInt32(value).value_or(DataManager::Id);
}

// The negation of an amount; the most negative amount turns into the most positive one
// instead of overflowing.
std::int32_t Negated(std::int32_t amount) {
    return amount == INT32_MIN ? INT32_MAX : -amount;
}

float CurrentNodeDelay() {
    return ChatNodes::At(DataManager::Id).delay;
}

void Unlock(std::int32_t parameter, const std::string& value) {
    const std::int32_t id = ParseOrFail(value, "Cannot parse the value to integer type.");
    switch (static_cast<Parameter>(parameter)) {
        case Parameter::Character:
            DataManager::SetCharacterState(id, true);
            break;
        case Parameter::History:
            DataManager::SetHistoryState(id, true);
            break;
        case Parameter::Achievement:
            DataManager::SetAchievementState(id, true);
            break;
        default:
            break;
    }
}

std::int32_t ResetIdOf(std::int32_t endId) {
    return ::Table::End[endId].resetID;
}

// Death, dream and ending: each writes the autosave at the node where play resumes, then hands
// over to its screen, which decides how play goes on from the saved state.
void Show(std::int32_t parameter, const std::string& value) {
    const std::int32_t endId = ParseOrFail(value, "Cannot parse the value to integer type");
    IGameScreen::Get().SetEnableEscapeInteraction(false);
    switch (static_cast<Parameter>(parameter)) {
        case Parameter::Death:
            GlobalSoundComponent::Get().StopBackgroundMusic(true, false);
            DataManager::LoadGameData(DataManager::SaveType::OnChapterStart);
            DataManager::Id = ResetIdOf(endId);
            DataManager::SaveGameData(DataManager::SaveType::AutoSave);
            DataManager::SaveChatData(std::nullopt, -1);
            IGameScreen::Get().SetAutoSaveEnabled(false);
            IDeathScreen::Get().Show(endId);
            break;
        case Parameter::Dream:
            GlobalSoundComponent::Get().StopBackgroundMusic(true, false);
            DataManager::SaveChatData(std::nullopt, -1);
            DataManager::Id = ResetIdOf(endId);
            DataManager::SaveGameData(DataManager::SaveType::AutoSave);
            IGameScreen::Get().SetAutoSaveEnabled(false);
            IEndScreen::Get().Show(endId, false);
            break;
        case Parameter::End:
            GlobalSoundComponent::Get().StopBackgroundMusic(true, false);
            DataManager::SetClearCount(DataManager::ClearCount() + 1);
            DataManager::SaveChatData(std::nullopt, -1);
            DataManager::Id = ResetIdOf(endId);
            DataManager::ResetCharactersStat();
            DataManager::ResetEventLog();
            DataManager::SaveGameData(DataManager::SaveType::AutoSave);
            IGameScreen::Get().SetAutoSaveEnabled(false);
            IEndScreen::Get().Show(endId, true);
            break;
        default:
            // Prologue and the rest only take the back key away.
            break;
    }
}

void AdjustStat(const std::string& value, bool subtract) {
    if (auto pair = ScriptValue::ParsePair(value))
        DataManager::AdjustCharacterStat(pair->a, subtract ? Negated(pair->b) : pair->b);
}

}  // namespace

void ChatUIComponent::SetRoute(std::int32_t route) {
    DataManager::Route = route;
    DataManager::SetRouteState(route, true);
    // The log so far is filed under the route for the play history; the autosaved log is
    // emptied, and the next autosave writes the log in memory again.
    DataManager::SaveChatData(data, route);
    DataManager::SaveChatData(std::nullopt, -1);
}

void ChatUIComponent::SetBackground(const std::string& pictureName) {
    backgroundImage->SetTexture(Platform::Resources::LoadTexture(BackgroundFolder + pictureName));
    backgroundImage->SetColor({1, 1, 1, 1});
}

void ChatUIComponent::SetCommand(std::int32_t parameter, const std::string& value) {
    switch (static_cast<Parameter>(parameter)) {
        case Parameter::Event:
            DataManager::SetEventContains(EventNumber(value));
            break;
        case Parameter::Route:
            if (auto route = ScriptValue::ParseInt32(value)) SetRoute(*route);
            break;
        case Parameter::Character:
            if (auto pair = ScriptValue::ParsePair(value))
                DataManager::SetCharacterStat(pair->a, pair->b);
            break;
        case Parameter::Background:
            SetBackground(value);
            break;
        default:
            break;
    }
}

float ChatUIComponent::SnapToTopPadding() const {
    float h = ViewHeight();
    const bool blank = ChatNodes::Is(ChatNodes::At(DataManager::Id), NodeType::Blank);
    if (!blank && !data.empty()) {
        h -= data.back().height;
        if (data.size() >= 2 && data[data.size() - 2].isNameCell) h -= data[data.size() - 2].height;
    }
    // A newest message taller than the view leaves no room to fill: the padding rests at its
    // resting value instead of going below it (a negative padding would cut the message off
    // and never recover).
    return std::max(std::ceil(h), static_cast<float>(_defaultScrollerBottomPadding));
}

Platform::Routine ChatUIComponent::ProcessCommand(std::int32_t command, std::int32_t parameter,
                                                  std::string value) {
    return RunCommand(DataManager::Id, command, parameter, std::move(value));
}

Platform::Routine ChatUIComponent::RunCommand(std::int32_t nodeId, std::int32_t command,
                                              std::int32_t parameter, std::string value) {
    std::string failure;
    try {
        if (ChatNodes::IsAction(command))
            onCommandExecuted.Invoke(nodeId, command, parameter, value);
        switch (static_cast<Command>(command)) {
            case Command::Unlock:
                Unlock(parameter, value);
                break;
            case Command::Show:
                Show(parameter, value);
                break;
            case Command::Set:
                SetCommand(parameter, value);
                break;
            case Command::Play:
                if (parameter == static_cast<std::int32_t>(Parameter::EFM))
                    GlobalSoundComponent::Get().PlayEffectSound(value);
                else if (parameter == static_cast<std::int32_t>(Parameter::BGM))
                    GlobalSoundComponent::Get().PlayBackgroundMusic(value, true, true, false);
                break;
            case Command::Stop:
                if (parameter == static_cast<std::int32_t>(Parameter::BGM))
                    GlobalSoundComponent::Get().StopBackgroundMusic(true, false);
                break;
            case Command::Add:
            case Command::Sub: {
                const bool sub = command == static_cast<std::int32_t>(Command::Sub);
                if (parameter == static_cast<std::int32_t>(Parameter::Character)) {
                    AdjustStat(value, sub);
                } else if (parameter == static_cast<std::int32_t>(Parameter::Event)) {
                    if (sub)
                        DataManager::UnsetEventContains(EventNumber(value));
                    else
                        DataManager::SetEventContains(EventNumber(value));
                }
                break;
            }
            case Command::Transite: {
                const std::int32_t transition =
                    ParseOrFail(value, "Cannot parse the value to integer value");
                if (parameter == static_cast<std::int32_t>(Parameter::FadeOut)) {
                    // Input stays blocked after the fade; a later FadeIn gives it back.
                    IGameScreen::Get().SetInteractable(false);
                    IGameScreen::Get().SetEnableEscapeInteraction(false);
                    co_await Platform::Seconds{CurrentNodeDelay()};
                    const float length = Utility::TransitionComponent::Get().FadeOut(transition);
                    co_await Platform::Seconds{length};
                } else if (parameter == static_cast<std::int32_t>(Parameter::FadeIn)) {
                    const float length = Utility::TransitionComponent::Get().FadeIn(transition, [] {
                        try {
                            IGameScreen::Get().SetInteractable(true);
                            IGameScreen::Get().SetEnableEscapeInteraction(true);
                        } catch (const std::exception& e) {
                            Platform::Log::Error(std::string("chat: a fade-in ended without "
                                                             "a game screen to give input "
                                                             "back to: ") +
                                                 e.what());
                        }
                    });
                    co_await Platform::Seconds{length};
                }
                break;
            }
            case Command::SnapToTop:
                co_await Platform::Seconds{CurrentNodeDelay()};
                scrollComponent->SetBottomPadding(static_cast<int>(SnapToTopPadding()));
                if (_layoutEnabled) {
                    scrollComponent->Reload(1);
                    scrollComponent->Reload(1);
                }
                break;
            default:
                // None and the conditions do nothing when executed.
                break;
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) ReportStoryError(nodeId, failure);
}

}  // namespace Corvane::UI
