/*
 * Runs a queue of toasts through one reused panel. Append queues a message, and ShowNotification
 * takes the front one when the panel is free, fills the panel and slides it in. The end of that
 * slide starts the display timer, the timer calls Close, and the end of the slide out frees the
 * panel and shows the next message. _occupied covers this whole cycle, _currentProcess just the
 * timer.
 */
#include "presentation/NotificationUtility.h"

#include <exception>

#include "platform/app/Scene.h"
#include "platform/core/Errors.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/LayoutValues.h"
#include "presentation/CommonData.h"
#include "presentation/IndexedFormat.h"
#include "presentation/TweenAccess.h"
#include "tables/Table.h"

namespace Corvane::Utility {

namespace {

using Platform::LayoutValues;
using Platform::Vec2;

constexpr std::int32_t AchievementUnlockedTextCode = 19;
constexpr std::int32_t HistoryUnlockedTextCode = 20;
constexpr std::int32_t StatChangedTextCode = 58;

const std::string& UiString(std::int32_t code) {
    return ::Table::Language[code].content;
}

Platform::SpritePtr LoadPicture(const char* key, const char* fallback) {
    return Platform::Resources::LoadSprite(LayoutValues::String(key, fallback));
}

}  // namespace

NotificationUtility::NotificationUtility(Platform::Node& parent, Platform::FrameLoop& loop)
    : _runner(loop) {
    delayToDisappear = LayoutValues::Float("Notification.delayToDisappear", delayToDisappear);
    historyUnlockNotificationThumbnail =
        LoadPicture("Notification.historyThumbnail", "Images/UI/ToastHistory");
    achievementUnlockNotificationThumbnail =
        LoadPicture("Notification.achievementThumbnail", "Images/UI/ToastAchievement");
    BuildPanel(parent);
}

NotificationUtility::~NotificationUtility() {
    // The slide's end callback and the timer both use this object, so they are stopped before the
    // panel is destroyed.
    StopMotion();
    if (Platform::Node* panel = _panel.Get()) panel->Destroy();
}

NotificationUtility& NotificationUtility::Get() {
    return _instance.Get(
        "No object in the scene carries the notification panel (NotificationUtility)");
}

void NotificationUtility::BuildPanel(Platform::Node& parent) {
    auto* panel = parent.Add<Platform::Image>("NotificationPanel");
    panel->AnchorAt({0.5f, 1.0f});
    panel->SetSizeDelta(LayoutValues::Vector("Notification.size", {1000.0f, 200.0f}));
    panel->SetSprite(Platform::Resources::LoadSprite(
        LayoutValues::String("Notification.background", "Images/UI/ToastBackground")));
    panel->SetType(Platform::Image::Type::Sliced);
    const int border = LayoutValues::Int("Notification.backgroundBorder", 56);
    panel->SetBorder({border, border, border, border});
    // The flat colour stands in for a missing background picture; a picture that did load is left
    // untinted.
    if (!panel->Sprite()) {
        panel->SetColor(LayoutValues::Color("Notification.color", {0.17f, 0.19f, 0.28f, 0.94f}));
    }
    _panel = Platform::NodeHandle(panel);

    const float inset = LayoutValues::Float("Notification.padding", 48.0f);
    const float pictureSize = LayoutValues::Float("Notification.thumbnailSize", 120.0f);
    thumbnail = panel->Add<Platform::Image>("Thumbnail");
    thumbnail->AnchorAt({0.0f, 0.5f});
    thumbnail->SetSizeDelta({pictureSize, pictureSize});
    thumbnail->SetAnchoredPosition({inset, 0.0f});
    thumbnail->SetPreserveAspect(true);

    text = panel->Add<Platform::Text>("Line");
    text->SetFont(CommonData::defaultFont);
    text->SetFontSize(LayoutValues::Float("Notification.textSize", 40.0f));
    text->SetColor(LayoutValues::Color("Notification.textColor", Platform::Color::White()));
    text->SetAlignment(Platform::HorizontalAlign::Left, Platform::VerticalAlign::Middle);
    text->SetWrap(true);
    // The line fills the strip right of the picture.
    const float left = inset + pictureSize + inset * 0.75f;
    // With the default values left is 48 + 120 + 36 = 204. The line is then 1000 - 252 = 748 wide
    // and its centre moves right by 78, so it runs from 204 to 952, which leaves the inset of 48
    // at the right end.
    text->SetAnchors({0, 0}, {1, 1});
    text->SetSizeDelta({-(left + inset), -inset});
    text->SetAnchoredPosition({(left - inset) * 0.5f, 0.0f});

    // An offset of 0 is the shown place and one panel height the hidden one; the slides move
    // between these two.
    panel->SetAnchoredPosition({0.0f, panel->Height()});
    panel->SetActive(false);
}

Platform::Node& NotificationUtility::Panel() const {
    Platform::Node* panel = _panel.Get();
    if (!panel) throw Platform::NullReference("The notification panel is gone");
    return *panel;
}

void NotificationUtility::SetupComponent() {
    text->SetFont(CommonData::defaultFont);
    _messageQueue = {};
    StopMotion();
    // The slide or timer that would have led to clearing this flag has just been stopped. Left
    // set, it would make ShowNotification return early for each later message.
    _occupied = false;
    Platform::Node& panel = Panel();
    panel.SetAnchoredPosition({0.0f, panel.Height()});
    panel.SetActive(false);
}

void NotificationUtility::Append(MessageType messageType) {
    _messageQueue.push_back({messageType, 0, 0});
    ShowNotification();
}

void NotificationUtility::Append(std::int32_t id, std::int32_t amount) {
    _messageQueue.push_back({MessageType::StatChanged, id, amount});
    ShowNotification();
}

void NotificationUtility::ShowNotification() {
    // A toast on screen keeps the panel until it has slid out; checking this first also
    // keeps a stray call from hiding a toast that is being shown.
    if (_occupied) return;
    // Fetched before the queue is touched: if the panel is gone this throws and the message stays
    // queued, which ShowNextQueued relies on to end its loop.
    Platform::Node& panel = Panel();
    if (_messageQueue.empty()) {
        panel.SetActive(false);
        return;
    }
    // The message leaves the queue before Fill, and _occupied is set after it. If Fill throws, the
    // bad message is gone and the panel still counts as free for the next one.
    const MessageInfo message = _messageQueue.front();
    _messageQueue.pop_front();
    Fill(message);
    _occupied = true;
    // An announcement reads above any popup that is open.
    panel.SetAsLastSibling();
    panel.SetActive(true);
    // The timer starts when the slide ends, so the delay counts from the moment the panel is in
    // place. With the defaults a toast takes 0.85 + 2 + 0.85 = 3.7 seconds.
    SlideTo(0.0f, false, [this] { _currentProcess = _runner.Start(DisplayTimer()); });
}

void NotificationUtility::Close() {
    // Stops a timer that is still waiting when Close is called from outside; otherwise it would
    // call Close a second time.
    if (_currentProcess.IsRunning()) _runner.Stop(_currentProcess);
    _currentProcess = {};
    SlideTo(Panel().Height(), true, [this] {
        _occupied = false;
        ShowNextQueued();
    });
}

void NotificationUtility::ShowNextQueued() {
    // A message that cannot be shown (a character without a record) still raises its error,
    // but only once the messages behind it are on their way; else they would wait for the
    // next Append with the panel left active.
    std::exception_ptr failure;
    // For a queue of bad, bad, good, the first two passes throw and shrink it from 3 to 1, and the
    // third shows the good message and leaves the loop. The first error is then raised and the
    // second is dropped.
    for (;;) {
        const std::size_t queued = _messageQueue.size();
        try {
            ShowNotification();
            break;
        } catch (...) {
            if (!failure) failure = std::current_exception();
            // A throw that took no message off the queue would repeat forever, so the loop ends
            // here.
            if (_messageQueue.size() >= queued) break;
        }
    }
    if (failure) std::rethrow_exception(failure);
}

std::string NotificationUtility::StatChangedLine(const std::string& format, const std::string& name,
                                                 std::int32_t amount) {
    // The number keeps its minus sign but gets no plus: -3 gives "red" and "-3", 5 gives "green"
    // and "5".
    const std::string amountText = std::to_string(amount);
    return IndexedFormat(format, {name, amount < 0 ? "red" : "green", amountText});
}

void NotificationUtility::Fill(const MessageInfo& message) {
    switch (message.messageType) {
        case MessageType::HistoryUnlocked:
            thumbnail->SetSprite(historyUnlockNotificationThumbnail);
            text->SetText(UiString(HistoryUnlockedTextCode));
            return;
        case MessageType::AchievementUnlocked:
            thumbnail->SetSprite(achievementUnlockNotificationThumbnail);
            text->SetText(UiString(AchievementUnlockedTextCode));
            return;
        case MessageType::StatChanged: {
            const ::Character& character = ::Table::Character[message.id];
            thumbnail->SetSprite(CharacterPicture(character.profileImageCode));
            text->SetText(StatChangedLine(UiString(StatChangedTextCode),
                                          UiString(character.nameCode), message.amount));
            return;
        }
    }
    // Reached only by a value outside the enum, as each case above returns.
    throw Platform::ArgumentOutOfRange(
        "messageType: " + std::to_string(static_cast<int>(message.messageType)) +
        " is not a notification message type");
}

Platform::SpritePtr NotificationUtility::CharacterPicture(std::int32_t imageCode) {
    const std::string& spriteName = ::Table::SourceList[imageCode].Image;
    // The atlas is loaded for the first StatChanged toast and then kept. If the load gives null,
    // the picture is null too and the next such toast tries again.
    if (!_thumbnailAtlas) _thumbnailAtlas = Platform::Resources::LoadAtlas(ThumbnailAtlas);
    return _thumbnailAtlas ? _thumbnailAtlas->Sprite(spriteName) : nullptr;
}

void NotificationUtility::SlideTo(float y, bool outExponential, std::function<void()> onEnd) {
    Platform::Node* panel = &Panel();
    auto& tweens = Platform::Scene::Current().Tweens();
    // The panel is the key for both directions, so a Close during the slide in replaces that slide
    // instead of competing with it.
    tweens.Kill(panel);
    tweens
        .To(
            panel, [panel] { return panel->AnchoredPosition().y; },
            [panel](float value) { panel->SetAnchoredY(value); }, y, SlideSeconds)
        .SetEase(outExponential ? Platform::Ease::OutExpo : Platform::Ease::Default)
        .OnComplete(std::move(onEnd));
}

// The destructor calls this, so it uses the lookups that may give null; Panel() would throw when
// the node is gone.
void NotificationUtility::StopMotion() {
    _runner.StopAll();
    _currentProcess = {};
    // Without a tween manager nothing can be moving the panel.
    Platform::Node* panel = _panel.Get();
    Platform::TweenManager* tweens = UIExtension::CurrentTweensOrNull();
    if (panel && tweens) tweens->Kill(panel);
}

Platform::Routine NotificationUtility::DisplayTimer() {
    co_await Platform::Seconds{delayToDisappear};
    // Cleared before Close, which would otherwise find this routine still running and stop it from
    // within itself.
    _currentProcess = {};
    Close();
}

}  // namespace Corvane::Utility
