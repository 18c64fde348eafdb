#pragma once
// Stands in for the screens the chat hands over to (the game screen's switches, the death and
// end screens) until the real ones exist, and records every call in order, so that a test can
// read what the story did to them.
#include <cstdint>
#include <string>
#include <vector>

#include "chat/ChatScreens.h"
#include "platform/app/Component.h"

namespace Platform::Testing {

class ChatTestHost : public Platform::Component,
                     public Corvane::UI::IGameScreen,
                     public Corvane::UI::IDeathScreen,
                     public Corvane::UI::IEndScreen {
public:
    // "interactable false", "escape false", "autosave false", "death 5001", "end 6001 credits",
    // "end 7001 no credits", in the order they came.
    std::vector<std::string> calls;

    bool interactable = true;
    bool enableEscapeInteraction = true;
    bool autoSaveEnabled = true;

    bool Interactable() const override { return interactable; }
    void SetInteractable(bool value) override {
        interactable = value;
        calls.push_back(std::string("interactable ") + (value ? "true" : "false"));
    }
    bool EnableEscapeInteraction() const override { return enableEscapeInteraction; }
    void SetEnableEscapeInteraction(bool value) override {
        enableEscapeInteraction = value;
        calls.push_back(std::string("escape ") + (value ? "true" : "false"));
    }
    bool AutoSaveEnabled() const override { return autoSaveEnabled; }
    void SetAutoSaveEnabled(bool value) override {
        autoSaveEnabled = value;
        calls.push_back(std::string("autosave ") + (value ? "true" : "false"));
    }
    void Show(std::int32_t id) override { calls.push_back("death " + std::to_string(id)); }
    void Show(std::int32_t index, bool doShowEndCredit) override {
        calls.push_back("end " + std::to_string(index) +
                        (doShowEndCredit ? " credits" : " no credits"));
    }
};

}  // namespace Platform::Testing
