#pragma once
// The game's analytics: events named by what happened, each with the number of the thing it
// happened to ("ID") and the platform the game runs on ("Platform"). The service starts in
// the background: Initialize only asks for the start, which completes on a later frame, so
// start-up never waits on it; until it has started, and for the whole run when it could not
// start (analytics turned off, the event file not writable), events are dropped.
#include <memory>
#include <string>
#include <string_view>

#include "platform/routine/RoutineRunner.h"
#include "services/IPluginAdapter.h"

namespace Platform {
class FrameLoop;
}

namespace Corvane::Utility {

class AnalyticsSink;

class AnalyticsSDKAdapter : public IPluginAdapter {
public:
    enum class EventType {
        ChapterEnd = 0,
        GameEnd = 1,
        CheckpointLoaded = 2,
        AchievementUnlocked = 3,
        AlbumUnlocked = 4,
        RouteUnlocked = 5,
        TitleSet = 6,
        ChatHistoryViewed = 7,
    };

    static constexpr std::string_view ParameterIDName = "ID";
    static constexpr std::string_view ParameterPlatformName = "Platform";

    explicit AnalyticsSDKAdapter(Platform::FrameLoop& loop);
    ~AnalyticsSDKAdapter() override;

    // Asks the service to start, once; a second call while it starts or after it started
    // does nothing.
    void Initialize() override;
    void NotifyEvent(EventType eventType, int index);
    // The address the support mail goes to (the support_mail setting).
    std::string GetFeedbackMailAddress() const;
    // "ios" on an iPhone, "android" on an Android device, "undefined" anywhere else.
    void SetPlatformInfo();

    // Whether the service has started, so that events are recorded.
    bool IsStarted() const { return _app != nullptr; }
    const std::string& PlatformText() const { return _platform; }
    // The event's name in the records: the member's name ("ChapterEnd").
    static std::string_view EventName(EventType eventType);

private:
    Platform::Routine CheckDependencies();

    Platform::RoutineRunner _runner;
    // The running service; null until it has started.
    std::unique_ptr<AnalyticsSink> _app;
    std::string _platform;
    bool _starting = false;
};

}  // namespace Corvane::Utility
