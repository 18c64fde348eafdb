/*
 * Replays a route's filed chat log in a sliding panel, using chat cells. Show copies the log into
 * data and starts reading the chapter's table behind a waiting popup; OnChapterLoaded then
 * measures the entries, reloads the list and slides the panel in. WatchLoad runs beside the read
 * and ends the wait if it fails. The _loading flag ties these together: it blocks a second Show,
 * marks a late callback as stale and ends the watch. Initialize has to come before the first Show,
 * since it sets the list's data source and prepares the templates.
 */
#include "collections/timeline/PlayHistoryUIComponent.h"

#include <exception>

#include "chat/ChatNodes.h"
#include "chat/cells/ChatCellView.h"
#include "collections/CollectionTexts.h"
#include "collections/ICollectionHost.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/ui/Prefab.h"
#include "presentation/PopupMessageUtility.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UI {

namespace {

using NodeType = ChatNodes::NodeType;
using UIExtension::ChatUIComponentExtension::ChatCellView;

constexpr const char* PanelPrefab = "Layout/Prefabs/Timeline/PlayHistoryPanel";

// The play-history title of chapter n is UI string 10 n + 8490 (8500 for chapter 1).
std::int32_t TitleCodeOf(std::int32_t chapterId) {
    return chapterId * 10 + 8490;
}

// Turns a bad template index into an exception that names the node, instead of a read outside the
// vector. An index is refused when it is negative, past the end or at a null slot; with 2
// templates, only 0 and 1 pass. GetCellView and MeasureAll both catch the exception, so one such
// line does not end the replay.
ChatCellView& Variant(const std::vector<ChatCellView*>& templates, std::int32_t index,
                      const ChatData& node, const char* kind) {
    if (index < 0 || static_cast<std::size_t>(index) >= templates.size() ||
        !templates[static_cast<std::size_t>(index)]) {
        throw Platform::ArgumentOutOfRange("node " + std::to_string(node.num) + " needs " + kind +
                                           " template " + std::to_string(index) +
                                           ", and the play history has " +
                                           std::to_string(templates.size()));
    }
    return *templates[static_cast<std::size_t>(index)];
}

}  // namespace

PlayHistoryUIComponent::PlayHistoryUIComponent(Platform::Node& panel, Platform::Scene& scene)
    : _scene(scene),
      _slide(panel, scene.Tweens()),
      _tableLoad(scene.Loop()),
      _runner(scene.Loop()) {
    // The panel's stand-in look gives way to the replay.
    panel.DestroyChildren();
    auto prefab = Platform::Prefab::Load(PanelPrefab);
    Platform::Node& root = prefab->Instantiate(panel);
    _root = Platform::NodeHandle(&root);
    scrollComponent = &Platform::FindRequired<Platform::RecyclingList>(root, "List");
    titleText = &Platform::FindRequired<Platform::Text>(root, "TitleBar/Title");
    backButton = &Platform::FindRequired<UIExtension::Button>(root, "TitleBar/BackButton");
    _empty = Platform::NodeHandle(&Platform::FindRequired<Platform::Node>(root, "Empty"));
    LoadTemplates(*prefab, Platform::FindRequired<Platform::Node>(root, "Templates"));
}

PlayHistoryUIComponent::~PlayHistoryUIComponent() {
    // Stopped first, because WatchLoad reads members of this object on every frame.
    _runner.StopAll();
    if (auto* list = scrollComponent) {
        // scrollComponent is a raw pointer to a node under the root, so the root's handle is asked
        // first whether the list can still be touched.
        if (_root && list->DataSource() == this) list->SetDataSource(nullptr);
    }
    // The popup is not part of this panel, so it would outlast the component if a read were still
    // going on.
    if (auto* popup = _waitPopup.Get<Utility::PopupMessage>()) popup->Dispose();
}

PlayHistoryUIComponent& PlayHistoryUIComponent::Get() {
    return _component.Get("No object in the scene carries the PlayHistoryUIComponent");
}

void PlayHistoryUIComponent::LoadTemplates(const Platform::Prefab& prefab,
                                           Platform::Node& templates) {
    // Each template is made under the Templates node and serves only as a source of copies, for
    // the list and for measuring.
    auto instantiate = [&](const std::string& name) {
        return &Platform::Prefab::Load(name)->Instantiate<ChatCellView>(templates);
    };
    blankCellViewTemplate = instantiate(prefab.Value<std::string>("blankCellViewTemplate"));
    // Pairs each prefab key with the vector it fills. The order of the names in the prefab
    // matters, because it becomes the index that TemplateFor uses: a node at position 1 gets the
    // second name of its list.
    const std::pair<const char*, std::vector<ChatCellView*>*> arrays[] = {
        {"artifactCellTemplates", &artifactCellTemplates},
        {"imageCellTemplates", &imageCellTemplates},
        {"monologDialogCellTemplates", &monologDialogCellTemplates},
        {"normalDialogCellTemplates", &normalDialogCellTemplates},
        {"systemMessageCellTemplates", &systemMessageCellTemplates},
        {"thumbnailCellTemplates", &thumbnailCellTemplates},
    };
    for (const auto& [key, array] : arrays) {
        for (const std::string& name : prefab.Value<std::vector<std::string>>(key))
            array->push_back(instantiate(name));
    }
}

// ---- set-up, show, close ----

void PlayHistoryUIComponent::Initialize() {
    // Drops a read that is still under way: its watcher stops, and EndLoading clears the flag, so
    // a callback that arrives later is ignored by OnChapterLoaded.
    _runner.StopAll();
    EndLoading();
    data.clear();
    scrollComponent->SetDataSource(this);
    scrollComponent->SetVisibilityCallback([](Platform::ListCell& cell) {
        if (auto* chatCell = dynamic_cast<ChatCellView*>(&cell)) chatCell->OnVisibilityChanged();
    });
    CollectionTexts::ApplyToTree(*_root.Get());
    blankCellViewTemplate->Initialize();
    for (auto* array :
         {&artifactCellTemplates, &imageCellTemplates, &monologDialogCellTemplates,
          &normalDialogCellTemplates, &systemMessageCellTemplates, &thumbnailCellTemplates}) {
        for (ChatCellView* cell : *array) cell->Initialize();
    }
    // Copies made before this set-up would measure with the old fonts.
    _measuringCells.Clear();
    // Set-up can run again on the same button; clearing first keeps it at one listener, so a tap
    // calls Close once.
    backButton->onClick.RemoveAllListeners();
    backButton->onClick.AddListener([this] { Close(); });
    scrollComponent->ClearAll();
    _slide.Hide();
}

void PlayHistoryUIComponent::Show(std::int32_t routeId, std::int32_t chapterId) {
    // A second tap while the first one's chapter is still being read must not open a second
    // waiting popup that nothing would close.
    if (_slide.IsShown() || _slide.IsRunning() || _loading) return;
    titleText->SetText(CollectionTexts::UiString(TitleCodeOf(chapterId)));
    // The popup is optional: when none can be made, the read goes on without it and EndLoading
    // finds an empty handle.
    if (Utility::PopupMessage* wait = Utility::PopupMessageUtility::Get().CreateMessage(
            Utility::PopupMessageUtility::MessageType::NoButton)) {
        wait->SetupElement(CollectionTexts::UiString(WaitMessageCode));
        _waitPopup = Platform::NodeHandle(wait);
    }
    Utility::DataManager::LoadChatData(data, routeId);
    // Set before the read starts, because OnChapterLoaded returns at once while the flag is false,
    // and the callback may come before DoChatDataTableLoad returns.
    _loading = true;
    _chapterId = chapterId;
    try {
        _tableLoad.DoChatDataTableLoad(chapterId, Utility::DataManager::LanguageSetting(), false,
                                       [this] { OnChapterLoaded(); });
    } catch (const std::exception& e) {
        Platform::Log::Error("play history: chapter " + std::to_string(chapterId) +
                             " cannot be read: " + e.what());
        // Clears the flag as well as the popup; otherwise every later Show would return at its
        // first check.
        EndLoading();
        return;
    }
    // If the callback has already run, the flag is down and there is nothing left to watch.
    if (_loading) _runner.Start(WatchLoad());
}

Platform::Routine PlayHistoryUIComponent::WatchLoad() {
    // A damaged chapter file stops the read without calling back: the waiting popup must not
    // stay over the timeline.
    while (_loading) {
        // Looked at once a frame. On success OnChapterLoaded lowers the flag and the loop simply
        // ends; on an error the wait is ended here and the panel stays closed.
        if (!_tableLoad.LastError().empty()) {
            Platform::Log::Error("play history: chapter " + std::to_string(_chapterId) +
                                 " cannot be read: " + _tableLoad.LastError());
            EndLoading();
            co_return;
        }
        co_await Platform::NextFrame{};
    }
}

// Can be called with no read in progress, as Initialize does: the empty handle gives null and only
// the flag and the handle are reset.
void PlayHistoryUIComponent::EndLoading() {
    _loading = false;
    auto* popup = _waitPopup.Get<Utility::PopupMessage>();
    if (popup && !popup->IsDestroyed()) popup->Dispose();
    _waitPopup = {};
}

void PlayHistoryUIComponent::OnChapterLoaded() {
    // A callback from a read that was already given up must not open the panel.
    if (!_loading) return;
    EndLoading();
    Platform::Node& panel = _slide.Panel();
    panel.SetActive(true);
    if (Platform::Node* empty = _empty.Get()) empty->SetActive(data.empty());
    // Every entry is measured by the cell that shows it here (a monologue is a bubble in the
    // replay, not the pop-over it was in the chat), then the list is laid out from the top.
    MeasureAll();
    // Follows MeasureAll because GetCellViewSize hands the list the stored heights; the other way
    // round, the rows would be laid out with the heights filed in the log.
    scrollComponent->Reload(0);
    _slide.In(_slide.Width(), SlideSeconds, Platform::Ease::Default);
    // The host gets Close itself, so it receives the same three answers as any other caller.
    ICollectionHost::Get().AssignNavigationHistory([this] { return Close(); });
}

CloseActionState PlayHistoryUIComponent::Close() {
    if (!_slide.IsShown()) return CloseActionState::AlreadyClosed;
    if (_slide.IsRunning()) return CloseActionState::OnProcessing;
    // The list is emptied only when the slide ends, so the lines stay visible while the panel
    // moves out.
    _slide.Out(SlideSeconds, Platform::Ease::OutCubic, [this] { scrollComponent->ClearAll(); });
    return CloseActionState::AvailableToClose;
}

// ---- the list ----

ChatCellView& PlayHistoryUIComponent::TemplateFor(const Data::SavedChatData& entry,
                                                  const ChatData& node) const {
    // Tested before the node type, because a name row carries the id of a dialogue node and would
    // otherwise be shown as that node's line.
    if (entry.isNameCell)
        return Variant(thumbnailCellTemplates, node.position, node, "thumbnail cell");
    switch (static_cast<NodeType>(node.type)) {
        case NodeType::NormalDialog:
        case NodeType::NomalDialog_Focused:
            return Variant(normalDialogCellTemplates, node.position, node, "dialogue cell");
        case NodeType::Monolog:
            return Variant(monologDialogCellTemplates, node.position, node, "monologue cell");
        // The two system message kinds are told apart by type, so their index is fixed at 0 or 1
        // and the node's position is not used.
        case NodeType::SystemMessage:
            return Variant(systemMessageCellTemplates, 0, node, "system message cell");
        case NodeType::SystemMessage2:
            return Variant(systemMessageCellTemplates, 1, node, "system message cell");
        case NodeType::Image:
        case NodeType::Image_ForcePopup:
            return Variant(imageCellTemplates, node.position, node, "picture cell");
        case NodeType::Artifact:
            return Variant(artifactCellTemplates, node.position, node, "artifact cell");
        default:
            // Types without a case above, among them nodes that have nothing to replay, take the
            // blank cell, which MeasureAll leaves at height 0.
            return *blankCellViewTemplate;
    }
}

int PlayHistoryUIComponent::GetNumberOfCells() {
    return static_cast<int>(data.size());
}

float PlayHistoryUIComponent::GetCellViewSize(int dataIndex) {
    // Valid once MeasureAll has run; at() throws on an index outside the log instead of reading
    // past it.
    return data.at(static_cast<std::size_t>(dataIndex)).height;
}

Platform::ListCell* PlayHistoryUIComponent::GetCellView(int dataIndex, int) {
    Data::SavedChatData& entry = data.at(static_cast<std::size_t>(dataIndex));
    try {
        // Both the node lookup and the choice of template can throw, and either failure leads to
        // the blank cell below.
        ChatCellView& cellTemplate = TemplateFor(entry, ChatNodes::At(entry.id));
        auto* cell = static_cast<ChatCellView*>(scrollComponent->GetFreeCell(cellTemplate));
        cell->SetData(entry.id, entry.height);
        return cell;
    } catch (const std::exception& e) {
        // A line the chapter's script no longer has (an older save) shows as nothing rather
        // than closing the replay.
        Platform::Log::Warning("play history: line " + std::to_string(entry.id) +
                               " is left out: " + e.what());
    }
    // The list still needs a cell for this index, since GetNumberOfCells counts every entry. The
    // blank one takes the stored height, which is 0 for a line that could not be measured.
    auto* blank = static_cast<ChatCellView*>(scrollComponent->GetFreeCell(*blankCellViewTemplate));
    blank->SetData(entry.id, entry.height);
    return blank;
}

void PlayHistoryUIComponent::MeasureAll() {
    for (Data::SavedChatData& entry : data) {
        // The filed height is discarded first, so an entry that is skipped or fails takes no room.
        // In a log of three lines whose second id is no longer in the table, the first and third
        // get measured heights and the second stays at 0.
        entry.height = 0;
        const ChatData* node = ::Table::ChatData.Find(entry.id);
        if (!node) continue;
        try {
            // SetData on the measuring copy receives entry.height by reference and leaves the
            // cell's height there, so the list itself needs no cell at this stage.
            ChatCellView& cellTemplate = TemplateFor(entry, *node);
            // The blank cell is 0 high whatever it shows.
            if (&cellTemplate != blankCellViewTemplate)
                _measuringCells.CopyOf(cellTemplate, *scrollComponent)
                    .SetData(node->num, entry.height);
        } catch (const std::exception&) {
            // Left at 0: the list reports the line when it asks for its cell.
            entry.height = 0;
        }
    }
}

}  // namespace Corvane::UI
