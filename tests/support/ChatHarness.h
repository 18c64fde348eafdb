#pragma once
// Boots the chat tab headless in one call, as the game screen will host it: a scene with the
// layout values, the prefab types, the fades, popups and toasts, the sound player, a recording
// stand-in for the screens the chat hands over to, reads and loads that complete at once, a
// fresh data directory, the tables of the fixture chapters (compiled by the build from
// tests/chat/fixtures), a loaded game state and the chat view built from its prefab and set up.
//
//     Platform::Testing::ChatHarness chat;
//     chat.Start(10000100);
//     chat.RunUntilIdle();
//     EXPECT_EQ(chat.LogIds(), (std::vector<std::string>{"10000200", "10000300:name", ...}));
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatUIComponent.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/core/Log.h"
#include "support/ChatTestHost.h"
#include "support/SceneDriver.h"
#include "support/TempDirectory.h"
#include "tables/Languages.h"

namespace Platform::Testing {

struct ChatHarnessOptions {
    // Where the table files are read from (the compiled fixture chapters).
    std::filesystem::path tables = LF_CHAT_FIXTURES_DIR;
    std::vector<int> chapters{1};
    Corvane::Data::Languages language = Corvane::Data::Languages::ENG;
};

struct StoryError {
    std::int32_t nodeId = 0;
    std::string reason;
};

class ChatHarness {
    // Registries are reset first and restored last, around everything else.
    struct Registries {
        Registries();
        ~Registries();
    } _registries;
    Platform::Testing::TempDirectory _dataDirectory;

public:
    explicit ChatHarness(ChatHarnessOptions options = {});
    ~ChatHarness();
    ChatHarness(const ChatHarness&) = delete;
    ChatHarness& operator=(const ChatHarness&) = delete;

    // Every line logged since the harness started, as "<level>: <message>".
    std::vector<std::string> logLines;
    // What onStoryError told, in order.
    std::vector<StoryError> storyErrors;

private:
    struct LogCapture {
        explicit LogCapture(std::vector<std::string>& lines);
        ~LogCapture();
        Platform::Log::Sink previous;
    } _logCapture{logLines};

public:
    Platform::Testing::SceneDriver driver;
    ChatTestHost& host;
    Corvane::Utility::GlobalSoundComponent& sound;
    Corvane::UI::ChatUIComponent& chat;

    const std::filesystem::path& DataDirectory() const { return _dataDirectory.Path(); }

    // Starts the story at a node, as the game screen's start does.
    void Start(std::int32_t chatId);
    // Runs frames until the chat view has no routine left (the run ended, halted or waits for
    // an answer), at most maxSeconds; whether it got there.
    bool RunUntilIdle(double maxSeconds = 60);
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds = 60);

    // The chat log, an entry as "<id>" or "<id>:name" for a name cell.
    std::vector<std::string> LogIds() const;
    // Whether any logged line contains the text.
    bool Logged(const std::string& text) const;

    // Replaces every template by a plain cell of a known height, for layout arithmetic: a name
    // cell is `nameHeight` high, any other entry as high as the number its chat text starts
    // with (0 when it starts with none).
    void UseFixedHeightCells(float nameHeight = 100);

private:
    static Corvane::UI::ChatUIComponent& Boot(Platform::Testing::SceneDriver& driver,
                                              const std::filesystem::path& dataDirectory,
                                              const ChatHarnessOptions& options);
    int _resourcesUpdater = 0;
};

}  // namespace Platform::Testing
