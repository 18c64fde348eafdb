#pragma once
// The play history: a read-only replay of the chat log that was filed under a route when the
// player reached it, shown through the chat's own cells in a panel that slides in over the
// timeline. Monologues show as bubbles here (the live chat shows them over the chat), a
// monologue speaker's name row is shown too, and choices leave no buttons.
//
// The panel is made from Layout/Prefabs/Timeline/PlayHistoryPanel inside the game screen's
// play-history panel node; the parts it finds:
//   "TitleBar/Title"       the chapter's play-history title
//   "TitleBar/BackButton"  closes the panel
//   "List"                 the replay (RecyclingList)
//   "Empty"                shown over the list when the route filed no line
//   "Templates"            an inactive node that holds the cell templates, chat cell prefabs
//                          named in the root's values (as the chat view names them)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/cells/MeasuringCells.h"
#include "collections/PanelSlide.h"
#include "platform/app/Component.h"
#include "platform/app/Scene.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/ui/ListCell.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "presentation/CloseActionState.h"
#include "state/SavedChatData.h"
#include "tables/TableLoad.h"

class ChatData;

namespace Platform {
class Prefab;
}

namespace Corvane::UIExtension::ChatUIComponentExtension {
class ChatCellView;
}

namespace Corvane::UI {

class PlayHistoryUIComponent : public Platform::Component,
                               public Platform::RecyclingListDataSource {
public:
    using ChatCellView = UIExtension::ChatUIComponentExtension::ChatCellView;

    // The waiting popup's message while the chapter's script is read.
    static constexpr std::int32_t WaitMessageCode = 27;
    static constexpr double SlideSeconds = 0.3;

    // `panel` is the game screen's play-history panel; the panel's prefab is made inside it.
    PlayHistoryUIComponent(Platform::Node& panel, Platform::Scene& scene);
    ~PlayHistoryUIComponent() override;

    // NullReference when the scene has no play history.
    static PlayHistoryUIComponent& Get();

    Platform::RecyclingList* scrollComponent = nullptr;
    Platform::Text* titleText = nullptr;
    UIExtension::Button* backButton = nullptr;
    // The log shown, as the route filed it; heights are measured again by these cells.
    std::vector<Data::SavedChatData> data;
    ChatCellView* blankCellViewTemplate = nullptr;
    std::vector<ChatCellView*> artifactCellTemplates;       // by node position
    std::vector<ChatCellView*> imageCellTemplates;          // by node position
    std::vector<ChatCellView*> monologDialogCellTemplates;  // by node position
    std::vector<ChatCellView*> normalDialogCellTemplates;   // by node position
    std::vector<ChatCellView*> systemMessageCellTemplates;  // SystemMessage, SystemMessage2
    std::vector<ChatCellView*> thumbnailCellTemplates;      // by node position

    // Once per game-screen set-up: an empty log, the texts' font, the back button, hidden.
    void Initialize();
    // Opens the replay of a route's log, titled for the chapter, once the chapter's script is
    // read (a waiting popup shows meanwhile). Nothing while the panel is shown, sliding or
    // still reading.
    void Show(std::int32_t routeId, std::int32_t chapterId);
    // AlreadyClosed when hidden, OnProcessing while it slides, else slides out and answers
    // AvailableToClose (the list is emptied at the end).
    CloseActionState Close();

    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    Platform::ListCell* GetCellView(int dataIndex, int cellIndex) override;

    bool IsShown() const { return _slide.IsShown(); }
    bool IsSliding() const { return _slide.IsRunning(); }
    bool IsLoading() const { return _loading; }
    // The template an entry is shown with.
    ChatCellView& TemplateFor(const Data::SavedChatData& entry, const ChatData& node) const;

private:
    void LoadTemplates(const Platform::Prefab& prefab, Platform::Node& templates);
    void OnChapterLoaded();
    void EndLoading();
    void MeasureAll();
    Platform::Routine WatchLoad();

    Platform::Scene& _scene;
    PanelSlide _slide;
    TableLoad _tableLoad;
    Platform::RoutineRunner _runner;
    Platform::NodeHandle _root;
    Platform::NodeHandle _empty;
    Platform::NodeHandle _waitPopup;
    UIExtension::ChatUIComponentExtension::MeasuringCells _measuringCells;
    bool _loading = false;
    std::int32_t _chapterId = 0;

    static inline Platform::CachedComponent<PlayHistoryUIComponent> _component;
};

}  // namespace Corvane::UI
