#pragma once
// A fresh data directory, a fresh DataManager and a character table of a chosen size for each
// test, with a listener that records what the story state told the screens.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "state/DataManager.h"
#include "state/StoryListener.h"
#include "support/GameIdentity.h"
#include "support/ScratchDirectory.h"
#include "tables/Table.h"

namespace Platform::Testing {

class RecordingListener : public Corvane::Utility::StoryListener {
public:
    std::vector<std::string> calls;

    void OnCharacterStatToast(std::int32_t id, std::int32_t amount) override {
        calls.push_back("stat toast " + std::to_string(id) + " " + std::to_string(amount));
    }
    void OnAchievementNotice() override { calls.push_back("achievement notice"); }
    void OnAchievementUnlockedToast() override { calls.push_back("achievement toast"); }
    void OnTimelineNotice() override { calls.push_back("timeline notice"); }
    void OnBackgroundMusicVolume(float volume) override {
        calls.push_back("music volume " + std::to_string(volume));
    }
    void OnEffectSoundVolume(float volume) override {
        calls.push_back("effect volume " + std::to_string(volume));
    }
};

// Counts the files the store puts in place, so a test can tell how many writes an operation
// made and to which file. Each durable write renames a temporary ".<file>.tmp-<pid>-<n>" over
// its file; the temporaries' names are unique, so the kernel does not merge their events the
// way it merges identical consecutive ones.
class WriteCounter {
public:
    explicit WriteCounter(const std::filesystem::path& directory) {
        _fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(_fd, directory.c_str(), IN_MOVED_FROM | IN_DELETE);
    }
    ~WriteCounter() { ::close(_fd); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;

    // Names written (or deleted) since the last call, in order.
    std::vector<std::string> Take() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(_fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) names.push_back(TargetOf(event->name));
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    static std::string TargetOf(std::string name) {
        const std::size_t marker = name.find(".tmp-");
        if (name.size() > 1 && name[0] == '.' && marker != std::string::npos) {
            return name.substr(1, marker - 1);
        }
        return name;
    }
    int _fd;
};

class StateTest : public ::testing::Test {
protected:
    static constexpr int CharacterCount = 5;

    void SetUp() override {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG", "LANTERNFALL_LEGACY_SAVE_PASSWORD",
                              "LANTERNFALL_PREFERENCES_SECRET"}) {
            unsetenv(v);
        }
        Platform::SaveStore::SetDirectory(dir.Path());
        Platform::Preferences::ForgetForTests();
        Platform::Device::ForgetIdentifierForTests();
        Platform::Device::SetTodayForTests(std::nullopt);
        Corvane::Utility::DataManager::ResetForTests();
        SetCharacterTable(CharacterCount);
        Corvane::Utility::StoryListener::instance.Set(listener);
    }
    void TearDown() override {
        Corvane::Utility::StoryListener::instance.Reset();
        Table::ResetForTests();
    }

    static void SetCharacterTable(int count) {
        Table::ResetForTests();
        for (int i = 0; i < count; ++i) {
            Character character;
            character.num = i;
            Table::Character.Add(i, character);
        }
    }

    // As a new run of the program would find things: nothing in memory, only the files.
    static void Restart() {
        Platform::SaveStore::ForgetCacheForTests();
        Platform::Preferences::ForgetForTests();
        Platform::Device::ForgetIdentifierForTests();
        Corvane::Utility::DataManager::ResetForTests();
    }

    ScratchDirectory dir;
    RecordingListener listener;
};

}  // namespace Platform::Testing
