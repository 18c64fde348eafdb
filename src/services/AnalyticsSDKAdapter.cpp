/*
 * Opens the event sink in the background and passes events to it once it is there. Initialize puts
 * CheckDependencies on the runner, which opens the sink a frame later and then sets the platform
 * text that NotifyEvent sends along. A non-null _app is the one sign that the service runs.
 */
#include "services/AnalyticsSDKAdapter.h"

#include "platform/storage/DeploymentSettings.h"
#include "services/AnalyticsSink.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Corvane::Utility {

AnalyticsSDKAdapter::AnalyticsSDKAdapter(Platform::FrameLoop& loop) : _runner(loop) {}

// Defined here because the header only declares AnalyticsSink, and unique_ptr needs the complete
// type to delete it.
AnalyticsSDKAdapter::~AnalyticsSDKAdapter() = default;

void AnalyticsSDKAdapter::Initialize() {
    // _starting covers the wait for the routine and _app the time after a successful start. When
    // the start fails both are clear, so a later call tries again.
    if (_app || _starting) return;
    _starting = true;
    _runner.Start(CheckDependencies());
}

Platform::Routine AnalyticsSDKAdapter::CheckDependencies() {
    // The start's file work happens on the next frame, never inside the start-up that asked.
    co_await Platform::NextFrame{};
    _starting = false;
    if (!Platform::DeploymentSettings::AnalyticsEnabled()) co_return;
    _app = AnalyticsSink::Open();
    if (_app) SetPlatformInfo();
}

void AnalyticsSDKAdapter::SetPlatformInfo() {
#if defined(__ANDROID__)
    _platform = "android";
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    // TARGET_OS_IPHONE is also defined on a Mac, with the value 0, so the condition tests its
    // value as well.
    _platform = "ios";
#else
    _platform = "undefined";
#endif
}

void AnalyticsSDKAdapter::NotifyEvent(EventType eventType, int index) {
    if (!_app) return;
    _app->LogEvent(EventName(eventType), ParameterIDName, index, ParameterPlatformName, _platform);
}

std::string AnalyticsSDKAdapter::GetFeedbackMailAddress() const {
    return Platform::DeploymentSettings::SupportMailAddress();
}

std::string_view AnalyticsSDKAdapter::EventName(EventType eventType) {
    // Without a default case the compiler can warn when a new event type has no name here.
    switch (eventType) {
        case EventType::ChapterEnd:
            return "ChapterEnd";
        case EventType::GameEnd:
            return "GameEnd";
        case EventType::CheckpointLoaded:
            return "CheckpointLoaded";
        case EventType::AchievementUnlocked:
            return "AchievementUnlocked";
        case EventType::AlbumUnlocked:
            return "AlbumUnlocked";
        case EventType::RouteUnlocked:
            return "RouteUnlocked";
        case EventType::TitleSet:
            return "TitleSet";
        case EventType::ChatHistoryViewed:
            return "ChatHistoryViewed";
    }
    // A value outside the enumeration (a cast from a number) still names a valid event.
    return "Unknown";
}

}  // namespace Corvane::Utility
