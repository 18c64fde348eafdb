/*
 * Declares a timeline cell that carries a single text node and extends the base's set-up, refresh
 * and cloning so that each copy writes to its own text.
 */
#pragma once
// The map's closing title ("The End"): one line of text.
#include <memory>
#include <string>

#include "collections/timeline/TimelineCell.h"
#include "platform/ui/Text.h"

namespace Corvane::UIExtension::TimelineUIComponentExtension {

class TitleCell : public TimelineCell {
public:
    explicit TitleCell(std::string name = "TitleCell") : TimelineCell(std::move(name)) {}
    TitleCell(const TitleCell&) = default;

    // May be null, in which case SetData leaves it alone.
    Platform::Text* text = nullptr;

    void Initialize(int index) override;
    void SetData() override;

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension
