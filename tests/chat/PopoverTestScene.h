#pragma once
// A chat view to open pop-overs over: the chat list, the three shipped pop-overs and the
// dialogue templates, set up as the game screen sets the chat tab up. The asset directory is
// the built one plus a few clips of the tests' own (an animation without its end mark, one
// that loops), so that the clips a story may get wrong can be played.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CellTestScene.h"
#include "chat/ChatUIComponent.h"
#include "chat/popovers/AnimationPopoverUIComponent.h"
#include "chat/popovers/ImagePopoverUIComponent.h"
#include "chat/popovers/MonologPopoverUIComponent.h"
#include "platform/core/Log.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RecyclingList.h"

namespace ChatCellTests {

// The built assets seen through links, with the tests' own clips added beside the real ones.
class AssetsWithTestClips {
public:
    AssetsWithTestClips() {
        namespace fs = std::filesystem;
        const fs::path built = LF_ASSETS_DIR;
        for (const auto& entry : fs::directory_iterator(built)) {
            if (entry.path().filename() == "Animations") continue;
            fs::create_directory_symlink(entry.path(), _root.Path() / entry.path().filename());
        }
        const fs::path clips = _root.Path() / "Animations";
        fs::create_directories(clips);
        for (const auto& entry : fs::directory_iterator(built / "Animations")) {
            fs::create_symlink(entry.path(), clips / entry.path().filename());
        }
        // The lantern's six frames (0.75 s) without the mark that ends the animation, and the
        // same looping for ever.
        const std::string frames =
            R"("atlas": "Images/Animations/LanternGlow", "frames": ["LanternGlow_000",
            "LanternGlow_001", "LanternGlow_002", "LanternGlow_003", "LanternGlow_004",
            "LanternGlow_005"])";
        std::ofstream(clips / "NoEndMark.json") << R"({"frameRate": 8, )" << frames << "}";
        std::ofstream(clips / "LoopsForEver.json")
            << R"({"frameRate": 8, "loop": true, )" << frames << "}";
        Platform::AssetDirectory::SetRoot(_root.Path());
    }
    ~AssetsWithTestClips() { Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR); }

private:
    Platform::Testing::TempDirectory _root{"chat-clips"};
};

class PopoverTestScene : public CellTestScene {
    AssetsWithTestClips _assets;

public:
    PopoverTestScene() {
        view->FillParent();
        view->SetColor({0, 0, 0, 0});
        list->FillParent();
        view->Add<Platform::RawImage>("Background")->FillParent();
        templates->SetActive(false);
        popovers->FillParent();
        monolog = &Load<Corvane::UI::MonologPopoverUIComponent>("MonologPopover");
        image = &Load<Corvane::UI::ImagePopoverUIComponent>("ImagePopover");
        animation = &Load<Corvane::UI::AnimationPopoverUIComponent>("AnimationPopover");
        chat = std::make_unique<Corvane::UI::ChatUIComponent>(*view, Scene().Loop());
        Scene().Register(*chat);
        chat->blankCellViewTemplate =
            &Templated<Corvane::UI::ChatUIComponent::ChatCellView>("BlankCell");
        chat->normalDialogCellTemplates = {
            &Templated<Corvane::UI::ChatUIComponent::ChatCellView>("NormalDialogCellPlayer"),
            &Templated<Corvane::UI::ChatUIComponent::ChatCellView>("NormalDialogCellOther")};
        chat->SetupComponent();
        _previousSink = Platform::Log::SetSink(
            [this](Platform::Log::Level, std::string_view line) { logged.emplace_back(line); });
    }
    ~PopoverTestScene() {
        Platform::Log::SetSink(_previousSink);
        chat.reset();
    }

    Platform::PushButton* view = root->Add<Platform::PushButton>("ChatView");
    Platform::RecyclingList* list = view->Add<Platform::RecyclingList>("List");
    Platform::Node* templates = view->Add<Platform::Node>("Templates");
    Platform::Node* popovers = view->Add<Platform::Node>("Popovers");
    Corvane::UI::MonologPopoverUIComponent* monolog = nullptr;
    Corvane::UI::ImagePopoverUIComponent* image = nullptr;
    Corvane::UI::AnimationPopoverUIComponent* animation = nullptr;
    std::unique_ptr<Corvane::UI::ChatUIComponent> chat;
    std::vector<std::string> logged;

    bool Logged(const std::string& text) const {
        for (const auto& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Messages appended to the chat log while a pop-over covers it: not yet measured.
    void AppendUnmeasuredMessages(int count) {
        for (int i = 0; i < count; ++i) {
            const std::int32_t num = 10005000 + i * 10;
            if (!::Table::ChatData.ContainsKey(num)) {
                AddNode(num, NormalDialog, "Fog on the water, line " + std::to_string(i));
            }
            chat->data.emplace_back(num, false);
        }
    }
    bool AllMeasured() const {
        for (const auto& entry : chat->data)
            if (entry.height <= 0) return false;
        return !chat->data.empty();
    }
    bool AtTheEnd() const { return list->ScrollPosition() >= list->ScrollSize() - 1; }

private:
    template <class T>
    T& Load(const std::string& prefab) {
        return Platform::Prefab::Load("Layout/Prefabs/Chat/" + prefab)->Instantiate<T>(*popovers);
    }
    template <class T>
    T& Templated(const std::string& prefab) {
        return Platform::Prefab::Load("Layout/Prefabs/Chat/" + prefab)->Instantiate<T>(*templates);
    }
    Platform::Log::Sink _previousSink;
};

}  // namespace ChatCellTests
