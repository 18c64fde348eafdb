#pragma once
// A row of the history tab: a few collectibles side by side, each a picture button with its
// title. An unlocked entry shows its picture, cut to a square as wide as its button, and
// opens its description; a locked one shows the placeholder and "???" and takes no tap. A row
// past the last History record hides the entries it has no record for.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/resources/Atlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListCell.h"
#include "presentation/Button.h"

namespace Corvane::UIExtension {

class HistoryCellView : public Platform::ListCell {
public:
    // History records are numbered from here without gaps.
    static constexpr std::int32_t FirstHistoryNumber = 3000;
    static constexpr const char* LockedPicture = "Images/collectibleDefault";

    // One entry of the row: its button (whose label is the title) and its picture.
    struct ContentInfo {
        Button* button = nullptr;
        Platform::Image* image = nullptr;
    };

    explicit HistoryCellView(std::string name = "HistoryCellView") : ListCell(std::move(name)) {}
    HistoryCellView(const HistoryCellView&) = default;

    // The number of the row's first History record.
    std::int32_t id = 0;
    std::vector<ContentInfo> contents;

    // The entries' titles take the default font.
    void Initialize();
    // Fills the row whose first entry is the `index`-th History record (0 for the first).
    void SetData(int index);
    void SetContent(ContentInfo target, int index);
    // Opens the description of the row's entry `index`.
    void ShowContent(int index);
    // The drawn size of a picture of `spriteSize` that covers a square of side `target`.
    static Platform::Vec2 ResizeImage(Platform::Vec2 spriteSize, float target);

    // Test-only: forgets the atlases, as a new process would.
    static void ForgetAtlasesForTests() { _atlases.clear(); }

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    static Platform::AtlasPtr AtlasOf(std::int32_t spriteGroup);

    std::vector<int> _listeners;
    // The history atlases by sprite group, shared by every row and kept for the whole run.
    static inline std::map<std::int32_t, Platform::AtlasPtr> _atlases;
};

}  // namespace Corvane::UIExtension
