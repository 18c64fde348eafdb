#pragma once
// Registers the collections' cell classes as prefab node types (TitleCell, ChapterTitleCell,
// HistoryCell, CheckpointCell, HistoryCellView, AchievementCellView, MainCharacterInfoCellView,
// SubCharacterInfoCellView), after the chat's and the presentation's, whose cells and buttons
// they use. The game scene and the prefab check call it before any prefab is loaded.
namespace Corvane::UI {

void RegisterCollectionPrefabTypes();

}  // namespace Corvane::UI
