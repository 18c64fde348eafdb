#pragma once
// A chapter's title on the map: "Chapter N" over the chapter's name once one of its routes has
// been reached ("???" until then), and the button that opens the play history of its main
// route (never shown in the last chapter).
#include <memory>
#include <string>

#include "collections/timeline/TitleCell.h"
#include "presentation/Button.h"

namespace Corvane::UIExtension::TimelineUIComponentExtension {

class ChapterTitleCell : public TitleCell {
public:
    // The chapter whose title cell never offers its play history.
    static constexpr std::int32_t LastChapter = 7;
    // The label of the history button.
    static constexpr std::int32_t HistoryButtonCode = 9;

    explicit ChapterTitleCell(std::string name = "ChapterTitleCell") : TitleCell(std::move(name)) {}
    ChapterTitleCell(const ChapterTitleCell&) = default;

    Button* showHistoryButton = nullptr;

    void Initialize(int index) override;
    void SetData() override;
    // Opens the play history of the record's main route.
    virtual void ShowHistory();

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    int _historyListener = 0;
};

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension
