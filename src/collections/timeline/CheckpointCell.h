#pragma once
// A checkpoint on the map: a picture the player taps to start the story again at the
// checkpoint's node, after a confirmation. It opens once one of its routes has been reached
// and is framed in the highlight colour while one of them is newly reached. The B kind is
// split in two halves, each covered until its own route is reached (when the record says the
// halves are separate).
//
// A restart stops the story, empties the saved chat log, puts the story at the checkpoint with
// every statistic at 0 and no event, writes the autosave and enters the game screen afresh.
// What was reached or collected (routes, achievements, history entries, characters) stays.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collections/timeline/TimelineCell.h"
#include "platform/ui/Image.h"
#include "presentation/Button.h"

namespace Corvane::Utility {
class PopupMessage;
}

namespace Corvane::UIExtension::TimelineUIComponentExtension {

class CheckpointCell : public TimelineCell {
public:
    // The question and its two buttons.
    static constexpr std::int32_t RestartQuestionCode = 63;
    static constexpr std::int32_t ConfirmCode = 22;
    static constexpr std::int32_t CancelCode = 23;

    explicit CheckpointCell(std::string name = "CheckpointCell") : TimelineCell(std::move(name)) {}
    CheckpointCell(const CheckpointCell&) = default;

    Button* button = nullptr;
    Platform::Image* blockA = nullptr;
    Platform::Image* blockB = nullptr;
    Platform::Image* frame = nullptr;
    Platform::Color frameColorNormal{1, 1, 1, 1};
    Platform::Color frameColorHighlighted{1, 0.78f, 0.42f, 1};

    void Initialize(int index) override;
    void SetData() override;
    // The checkpoint button: asks whether to restart here, and restarts when confirmed.
    void TransitToCheckpoint();
    // Whether one of the routes is newly reached. The routes are asked in order and the asking
    // stops at the first that is: only the marks that were read are erased when the tab is
    // left, so a cell whose routes were both newly reached stays highlighted for two visits.
    bool IsRouteUpdated();

    // The restart itself (the confirmed question): the story stops and the saves are written
    // in this order, each write complete on disk before the next, so a process killed between
    // two of them leaves saves the game starts from. Then the game screen is entered afresh.
    static void RestartAt(std::int32_t chatId);
    // The restart's saves in their order (the music history, the emptied chat log, the event
    // log, the game state); each step is one call into the story state.
    static std::vector<std::function<void()>> RestartWrites(std::int32_t chatId);
    // The restart question while it is open (tests and the autoplay answer it).
    Utility::PopupMessage* RestartQuestion() const;

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    int _buttonListener = 0;
    Platform::NodeHandle _question;
};

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension
