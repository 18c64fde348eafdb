/*
 * Describes, for each collections cell class, which prefab keys it accepts and which field each
 * key fills. Small helpers build the key lists, and the registration function hands them to the
 * prefab type registry under a type name and a parent type name. The setters store plain pointers
 * to child nodes in the cell, so the cells do not own what the keys bind. Keys needed by several
 * cells are built once, through a template or on a common parent type.
 */
#include "collections/CollectionPrefabTypes.h"

#include <string>
#include <vector>

#include "chat/cells/ChatPrefabTypes.h"
#include "collections/characters/MainCharacterInfoCellView.h"
#include "collections/characters/SubCharacterInfoCellView.h"
#include "collections/history/AchievementCellView.h"
#include "collections/history/HistoryCellView.h"
#include "collections/timeline/ChapterTitleCell.h"
#include "collections/timeline/CheckpointCell.h"
#include "collections/timeline/HistoryCell.h"
#include "collections/timeline/TitleCell.h"
#include "platform/ui/PrefabTypes.h"

namespace Corvane::UI {

namespace {

using namespace Platform::PrefabKeys;
using namespace UIExtension::TimelineUIComponentExtension;
using Platform::Color;
using Platform::Image;
using Platform::Node;
using Platform::PrefabKey;
using Platform::PrefabSetter;
using Platform::PrefabValueError;
using Platform::Slider;
using Platform::Text;
using UIExtension::AchievementCellView;
using UIExtension::Button;
using UIExtension::CharacterInfoCellView;
using UIExtension::HistoryCellView;
using UIExtension::CharacterListUIComponentExtension::MainCharacterInfoCellView;
using UIExtension::CharacterListUIComponentExtension::SubCharacterInfoCellView;

// The entries of a history row, as the paths of their buttons; each button's picture is its
// child "Picture" and its title is the button's label.
PrefabKey HistoryContents() {
    // Works in two stages. Reading the value checks that it is an array and collects the paths, so
    // a malformed prefab fails before any node is touched. The returned setter looks the paths up
    // later, on an actual row.
    return {"contents", [](const nlohmann::json& value) -> PrefabSetter {
                if (!value.is_array()) throw PrefabValueError("expected an array of paths");
                std::vector<std::string> paths;
                for (const auto& path : value) paths.push_back(ReadString(path));
                // The paths are captured by value because the setter runs after this reader has
                // returned.
                return [paths](Node& node) {
                    // The cast is unchecked, so this key may be registered only for
                    // HistoryCellView or types derived from it.
                    auto& row = static_cast<HistoryCellView&>(node);
                    // Applying the key again replaces the entries instead of appending them a
                    // second time.
                    row.contents.clear();
                    for (const auto& path : paths) {
                        // Paths are resolved from the row, but "Picture" is looked up from the
                        // button just found. Entries keep the order of the array.
                        auto& button = Platform::FindRequired<Button>(row, path);
                        row.contents.push_back(
                            {&button, &Platform::FindRequired<Image>(button, "Picture")});
                    }
                };
            }};
}

// HistoryCell and CheckpointCell both have a frame with two colours but sit under different parent
// types, so the keys are generated per class. Any Cell used here must have the members frame,
// frameColorNormal and frameColorHighlighted.
template <class Cell>
std::vector<PrefabKey> FrameKeys() {
    return {
        Child<Cell, Image>("frame", [](Cell& c, Image& i) { c.frame = &i; }),
        ColorValue<Cell>("frameColorNormal", [](Cell& c, Color v) { c.frameColorNormal = v; }),
        ColorValue<Cell>("frameColorHighlighted",
                         [](Cell& c, Color v) { c.frameColorHighlighted = v; }),
    };
}

std::vector<PrefabKey> HistoryCellKeys() {
    std::vector<PrefabKey> keys = FrameKeys<HistoryCell>();
    keys.push_back(
        Child<HistoryCell, Image>("block", [](HistoryCell& c, Image& i) { c.block = &i; }));
    return keys;
}

// Adds the button and two blocks to the frame keys. The frame keys cannot come from a parent, as
// TimelineCell is registered with none.
std::vector<PrefabKey> CheckpointKeys() {
    using Cell = CheckpointCell;
    std::vector<PrefabKey> keys = FrameKeys<Cell>();
    keys.push_back(Child<Cell, Button>("button", [](Cell& c, Button& b) { c.button = &b; }));
    keys.push_back(Child<Cell, Image>("blockA", [](Cell& c, Image& i) { c.blockA = &i; }));
    keys.push_back(Child<Cell, Image>("blockB", [](Cell& c, Image& i) { c.blockB = &i; }));
    return keys;
}

// These keys are written against the common character class and registered once on it, so the main
// and sub cells below list only their own additions.
std::vector<PrefabKey> CharacterKeys() {
    using Cell = CharacterInfoCellView;
    return {
        Child<Cell, Image>("thumbnail", [](Cell& c, Image& i) { c.thumbnail = &i; }),
        Child<Cell, Text>("nameText", [](Cell& c, Text& t) { c.nameText = &t; }),
        Child<Cell, Button>("button", [](Cell& c, Button& b) { c.button = &b; }),
    };
}

}  // namespace

// The chat's types go first, and each parent defined here is registered ahead of the types that
// name it. Keep that order when adding a cell: HistoryCell, for example, builds on
// ChapterTitleCell, which builds on TitleCell and then TimelineCell.
void RegisterCollectionPrefabTypes() {
    using Platform::PrefabTypes;
    // The play history shows the chat's own cells; every cell here holds the game's buttons.
    UIExtension::ChatUIComponentExtension::RegisterChatPrefabTypes();

    PrefabTypes::RegisterBase<TimelineCell>("TimelineCell", "Node", {});
    PrefabTypes::Register<TitleCell>(
        "TitleCell", "TimelineCell",
        {Child<TitleCell, Text>("text", [](TitleCell& c, Text& t) { c.text = &t; })});
    PrefabTypes::Register<ChapterTitleCell>(
        "ChapterTitleCell", "TitleCell",
        {Child<ChapterTitleCell, Button>("showHistoryButton", [](ChapterTitleCell& c, Button& b) {
            c.showHistoryButton = &b;
        })});
    PrefabTypes::Register<HistoryCell>("HistoryCell", "ChapterTitleCell", HistoryCellKeys());
    PrefabTypes::Register<CheckpointCell>("CheckpointCell", "TimelineCell", CheckpointKeys());

    // From here on the cells are list entries, with ListCell as their parent in place of
    // TimelineCell.
    PrefabTypes::Register<HistoryCellView>("HistoryCellView", "ListCell", {HistoryContents()});
    PrefabTypes::Register<AchievementCellView>(
        "AchievementCellView", "ListCell",
        {
            Child<AchievementCellView, Image>(
                "image", [](AchievementCellView& c, Image& i) { c.image = &i; }),
            Child<AchievementCellView, Text>("title",
                                             [](AchievementCellView& c, Text& t) { c.title = &t; }),
            Child<AchievementCellView, Button>(
                "button", [](AchievementCellView& c, Button& b) { c.button = &b; }),
        });

    PrefabTypes::RegisterBase<CharacterInfoCellView>("CharacterInfoCellView", "ListCell",
                                                     CharacterKeys());
    using Main = MainCharacterInfoCellView;
    PrefabTypes::Register<Main>(
        "MainCharacterInfoCellView", "CharacterInfoCellView",
        {
            Child<Main, Text>("titleText", [](Main& c, Text& t) { c.titleText = &t; }),
            Child<Main, Button>("setTitleButton",
                                [](Main& c, Button& b) {
                                    // One key fills two fields. The label is taken from the button
                                    // at the moment the key is applied, so the button must already
                                    // have its own text bound by then.
                                    c.setTitleButton = &b;
                                    c.setTitleText = b.text;
                                }),
        });
    using Sub = SubCharacterInfoCellView;
    PrefabTypes::Register<Sub>(
        "SubCharacterInfoCellView", "CharacterInfoCellView",
        {
            Child<Sub, Slider>("statSlider", [](Sub& c, Slider& s) { c.statSlider = &s; }),
            Child<Sub, Text>("statText", [](Sub& c, Text& t) { c.statText = &t; }),
            Child<Sub, Text>("maxText", [](Sub& c, Text& t) { c.maxText = &t; }),
        });
}

}  // namespace Corvane::UI
