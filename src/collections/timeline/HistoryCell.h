#pragma once
// A picture on the map that opens the play history of one route: covered while the route is
// unreached, framed in the highlight colour while it is newly reached and not yet seen.
#include <memory>
#include <string>

#include "collections/timeline/ChapterTitleCell.h"
#include "platform/ui/Image.h"

namespace Corvane::UIExtension::TimelineUIComponentExtension {

class HistoryCell : public ChapterTitleCell {
public:
    explicit HistoryCell(std::string name = "HistoryCell") : ChapterTitleCell(std::move(name)) {}
    HistoryCell(const HistoryCell&) = default;

    Platform::Image* frame = nullptr;
    // Covers the cell while it is locked.
    Platform::Image* block = nullptr;
    Platform::Color frameColorNormal{1, 1, 1, 1};
    Platform::Color frameColorHighlighted{1, 0.78f, 0.42f, 1};

    void Initialize(int index) override;
    void SetData() override;
    // Nothing while the game screen takes no taps; otherwise the frame goes and the play
    // history opens.
    void ShowHistory() override;

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension
