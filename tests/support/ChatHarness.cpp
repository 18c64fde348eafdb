/*
 * Runs the chat screen in a test without the rest of the program. Constructing the harness resets
 * the process-wide registries, points saves at a directory of its own, reads the fixture tables,
 * loads the auto save and builds the chat view, in that order, because later steps use what
 * earlier ones set up. A test then starts a story with Start, advances frames with RunUntilIdle or
 * RunUntil, and reads the result through LogIds, Logged and storyErrors. Destruction takes the
 * updater out of the loop and resets the shared state for the next harness.
 */
#include "support/ChatHarness.h"

#include <charconv>
#include <stdexcept>

#include "chat/cells/ChatCellView.h"
#include "chat/cells/ChatPrefabTypes.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/Device.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/PrefabTypes.h"
#include "presentation/CommonData.h"
#include "presentation/PresentationServices.h"
#include "presentation/StoryToastListener.h"
#include "state/DataManager.h"
#include "state/StoryListener.h"
#include "tables/BinaryReader.h"
#include "tables/Table.h"
#include "tables/TableFiles.h"

namespace Platform::Testing {

namespace {

using Corvane::UI::ChatUIComponent;
using Corvane::UIExtension::ChatUIComponentExtension::ChatCellView;
using Corvane::Utility::DataManager;

constexpr const char* ChatViewPrefab = "Layout/Prefabs/Chat/ChatView";

// StoryListener keeps using the listener it was given, so this one is a function static: it is
// built on first use and outlives every harness.
Corvane::Utility::StoryToastListener& ToastListener() {
    static Corvane::Utility::StoryToastListener listener;
    return listener;
}

// Turns the name into a table kind and runs that kind's parse step on the file's bytes. An unknown
// name and a missing file throw different errors, so a misspelt table is told apart from an
// incomplete fixture folder.
void ReadTable(const std::filesystem::path& folder, const std::string& name) {
    const auto kind = Tables::KindOfTable(name);
    if (!kind) throw std::invalid_argument("no table named " + name);
    const auto bytes = Platform::ReadWholeFile(folder / (name + ".bytes"));
    if (!bytes)
        throw Platform::LookupError("the fixture table " + name + " is missing in " +
                                    folder.string());
    Tables::BinaryReader reader(*bytes);
    Tables::ParseStepOf (*kind)(reader);
}

void ReadTables(const ChatHarnessOptions& options) {
    // These tables are read for every test, whatever its language and chapters; the ones that
    // depend on the options follow.
    for (const char* name : {"Achievement", "Character", "CharacterList", "Credit", "End",
                             "History", "PR", "Prologue", "Route", "SourceList", "Timeline"}) {
        ReadTable(options.tables, name);
    }
    ReadTable(options.tables, Tables::LanguageTableName(options.language));
    for (int chapter : options.chapters) {
        // A chapter takes two files: data shared by all languages, and the text in the chosen
        // language.
        ReadTable(options.tables, Tables::ChatDataTableName(chapter));
        ReadTable(options.tables, Tables::ChatTableName(chapter, options.language));
    }
}

// A cell of a fixed height, for layout arithmetic that must not depend on fonts.
class FixedHeightCell : public ChatCellView {
public:
    // A negative height: as high as the number the node's chat text starts with.
    explicit FixedHeightCell(float fixedHeight)
        : ChatCellView("FixedHeightCell"), _height(fixedHeight) {}
    // CloneSelf copies through this constructor, so a clone keeps its template's _height.
    FixedHeightCell(const FixedHeightCell&) = default;

    void SetData(int index, float& height) override {
        id = index;
        if (_height >= 0) {
            height = _height;
            return;
        }
        const std::string& text = ::Table::ChatLanguage[index].content;
        // from_chars leaves value alone when the text does not start with a number, so such a node
        // gets height 0. A text starting with 120 gives 120, and whatever follows the number is
        // ignored.
        float value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        height = value;
    }

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override {
        return std::make_unique<FixedHeightCell>(*this);
    }

private:
    // 0 or more is the height itself; below 0 means the height is taken from the node's text.
    float _height;
};

}  // namespace

// Clears what an earlier test in the same process may have left in the shared layout values,
// prefab cache and tables.
ChatHarness::Registries::Registries() {
    Platform::LayoutValues::ResetForTests();
    Platform::Prefab::ClearCache();
    ::Table::ResetForTests();
    Corvane::Utility::CommonData::defaultFont = "Fonts/NotoSans-Bold";
}

// Also undoes what Boot switched on: the listener, the loaded state and the two settings that make
// reads and loads complete at once.
ChatHarness::Registries::~Registries() {
    Corvane::Utility::StoryListener::instance.Reset();
    Corvane::Utility::DataManager::ResetForTests();
    Platform::Resources::SetCompleteOnNextPoll(false);
    Platform::AssetDirectory::SetReadsCompleteAtOnce(false);
    Platform::Prefab::ClearCache();
    Platform::LayoutValues::ResetForTests();
    ::Table::ResetForTests();
}

// Installs the new sink and keeps the one it replaces. The sink holds a reference to lines, so the
// vector must live as long as the capture does.
ChatHarness::LogCapture::LogCapture(std::vector<std::string>& lines)
    : previous(
          Platform::Log::SetSink([&lines](Platform::Log::Level level, std::string_view message) {
              lines.push_back(std::string(Platform::Log::LevelName(level)) + ": " +
                              std::string(message));
          })) {}

ChatHarness::LogCapture::~LogCapture() {
    Platform::Log::SetSink(std::move(previous));
}

ChatHarness::ChatHarness(ChatHarnessOptions options)
    : _dataDirectory("chat"),
      host(driver.Scene().Emplace<ChatTestHost>()),
      sound(driver.Scene().Emplace<Corvane::Utility::GlobalSoundComponent>(driver.Scene().Loop())),
      chat(Boot(driver, _dataDirectory.Path(), options)) {
    // The returned handle is kept because the destructor needs it to take the updater out again.
    _resourcesUpdater = Platform::Resources::InstallUpdater(driver.Scene().Loop());
    chat.onStoryError.AddListener([this](std::int32_t nodeId, const std::string& reason) {
        storyErrors.push_back({nodeId, reason});
    });
}

// The body runs before the members are destroyed, so the driver's loop still exists when the
// updater is removed.
ChatHarness::~ChatHarness() {
    driver.Scene().Loop().RemoveUpdater(_resourcesUpdater);
}

ChatUIComponent& ChatHarness::Boot(Platform::Testing::SceneDriver& driver,
                                   const std::filesystem::path& dataDirectory,
                                   const ChatHarnessOptions& options) {
    Platform::Scene& scene = driver.Scene();
    // Saves go to this harness's own directory, from a state as a fresh program has it.
    Platform::DataDirectory::Set(dataDirectory);
    Platform::SaveStore::SetDirectory(dataDirectory);
    // The store may still hold files from the previous directory in memory; forgetting them makes
    // the next read go to the new one.
    Platform::SaveStore::ForgetCacheForTests();
    Platform::Preferences::ForgetForTests();
    Platform::Device::ForgetIdentifierForTests();
    DataManager::ResetForTests();
    // Every read and load completes on the frame that asked, the same on every run.
    Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    Platform::Resources::SetCompleteOnNextPoll(true);
    Platform::LayoutValues::Load();
    // The chat's node types must be known before the ChatView prefab is loaded and instantiated
    // below.
    Corvane::UIExtension::ChatUIComponentExtension::RegisterChatPrefabTypes();
    Corvane::Utility::PresentationServices::Install(scene, scene.Tweens());
    Corvane::Utility::StoryListener::instance.Set(ToastListener());
    // The tables come before LoadGameData, which builds the character list from the character
    // table when there is no save.
    ReadTables(options);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    Platform::Node& view = Platform::Prefab::Load(ChatViewPrefab)->Instantiate(scene.MainLayer());
    auto& chat = scene.Emplace<ChatUIComponent>(view, scene.Loop());
    chat.SetupComponent();
    return chat;
}

// Id is set first because the chat routine started on the next line works from it. The id's
// chapter should be among the options' chapters, or its tables have not been read.
void ChatHarness::Start(std::int32_t chatId) {
    DataManager::Id = chatId;
    chat.Runner().Start(chat.ProcessChatData(false));
}

// Idle means that the chat's runner has no routine left. maxSeconds bounds the wait, so a routine
// that never ends cannot hang the test.
bool ChatHarness::RunUntilIdle(double maxSeconds) {
    return driver.RunUntil([this] { return chat.Runner().Count() == 0; }, maxSeconds);
}

bool ChatHarness::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    return driver.RunUntil(predicate, maxSeconds);
}

// Writes each log entry as its id, with :name added for a name cell, so a name cell 10000100 reads
// 10000100:name and a test can compare the whole log as text.
std::vector<std::string> ChatHarness::LogIds() const {
    std::vector<std::string> ids;
    for (const auto& entry : chat.data)
        ids.push_back(std::to_string(entry.id) + (entry.isNameCell ? ":name" : ""));
    return ids;
}

// Matches any part of a captured line. Lines start with the level's name and a colon, so the text
// may include the level.
bool ChatHarness::Logged(const std::string& text) const {
    for (const std::string& line : logLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Swaps the chat's cell templates for ones whose heights the test decides: nameHeight for name
// cells, the number in the node's text for dialogue and the other content cells.
void ChatHarness::UseFixedHeightCells(float nameHeight) {
    Platform::Node& templates = Platform::FindRequired<Platform::Node>(chat.View(), "Templates");
    auto* name = templates.Add<FixedHeightCell>(nameHeight);
    auto* measured = templates.Add<FixedHeightCell>(-1.0f);
    // 0 counts as a fixed height, so the blank cell never looks at a node's text.
    auto* blank = templates.Add<FixedHeightCell>(0.0f);
    chat.blankCellViewTemplate = blank;
    // One template can fill all three slots because a clone is a separate object with its own id.
    const std::vector<ChatCellView*> three{measured, measured, measured};
    chat.thumbnailCellTemplates = {name, name, name};
    chat.normalDialogCellTemplates = three;
    chat.selectCellTemplates = three;
    chat.systemMessageCellTemplates = {measured, measured};
    chat.imageCellTemplates = three;
    chat.artifactCellTemplates = three;
}

}  // namespace Platform::Testing
