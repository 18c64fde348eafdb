#pragma once
// The toast panel: a strip that slides down from just above the top of the screen to
// announce an unlocked achievement, an unlocked history entry or a changed character
// statistic. Announcements queue up and are shown one at a time, in the order they came.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/app/Component.h"
#include "platform/core/Surface.h"
#include "platform/resources/Atlas.h"
#include "platform/routine/FrameLoop.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace Corvane::Utility {

class NotificationUtility : public Platform::Component {
public:
    enum class MessageType : int { StatChanged = 0, AchievementUnlocked = 1, HistoryUnlocked = 2 };

    struct MessageInfo {
        MessageType messageType = MessageType::StatChanged;
        std::int32_t id = 0;      // the character number of a StatChanged message, else 0
        std::int32_t amount = 0;  // the statistic's change of a StatChanged message, else 0
    };

    static constexpr double SlideSeconds = 0.85;
    static constexpr const char* ThumbnailAtlas = "Images/Thumbnails";

    // Builds the panel under the parent (the scene's popup layer, so toasts show above a
    // fade); its display timer runs on the loop.
    NotificationUtility(Platform::Node& parent, Platform::FrameLoop& loop);
    ~NotificationUtility() override;

    static NotificationUtility& Get();

    float delayToDisappear = 2.0f;
    Platform::Text* text = nullptr;
    Platform::Image* thumbnail = nullptr;
    Platform::SpritePtr historyUnlockNotificationThumbnail;
    Platform::SpritePtr achievementUnlockNotificationThumbnail;

    // The line takes the default font; the queue is emptied and the panel put back, hidden,
    // one panel height above its place (what a language restart needs).
    void SetupComponent();
    void Append(MessageType messageType);
    void Append(std::int32_t id, std::int32_t amount);
    void ShowNotification();
    void Close();

    // The line of a StatChanged toast: UI string 58 with {0} the name, {1} "red" for a loss
    // and "green" otherwise, {2} the amount.
    static std::string StatChangedLine(const std::string& format, const std::string& name,
                                       std::int32_t amount);

    Platform::Node& Panel() const;
    // From the start of a toast's slide-in to the end of its slide-out.
    bool IsOccupied() const { return _occupied; }
    std::size_t QueuedCount() const { return _messageQueue.size(); }
    bool DisplayTimerRunning() const { return _currentProcess.IsRunning(); }

private:
    void BuildPanel(Platform::Node& parent);
    // After a toast slid out: the next message, skipping (and then raising) any that fails.
    void ShowNextQueued();
    void Fill(const MessageInfo& message);
    Platform::SpritePtr CharacterPicture(std::int32_t imageCode);
    void SlideTo(float y, bool outExponential, std::function<void()> onEnd);
    void StopMotion();
    Platform::Routine DisplayTimer();

    Platform::NodeHandle _panel;
    Platform::RoutineRunner _runner;
    Platform::RoutineHandle _currentProcess;
    std::deque<MessageInfo> _messageQueue;
    bool _occupied = false;
    Platform::AtlasPtr _thumbnailAtlas;

    static inline Platform::CachedComponent<NotificationUtility> _instance;
};

}  // namespace Corvane::Utility
