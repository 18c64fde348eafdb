/*
 * Recompiles the content folder when its sources change and swaps the resulting tables into the
 * running game. Prepare does the first compile and fills a temporary asset folder; Attach then
 * hooks Poll into the scene's frame loop. Poll collects changes, starts a compile on another
 * thread once the folder is quiet and hands a finished result to Finish, so the registry and the
 * chat change inside the frame update and not on the compile's thread. _tables holds the last good
 * compile's bytes, which WriteChanged compares new results with.
 */
#include "app/HotReload.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <system_error>

#include "chat/ChatUIComponent.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/Log.h"
#include "presentation/PopupMessageUtility.h"
#include "state/DataManager.h"
#include "story/Reachable.h"
#include "tablec/Compiler.h"
#include "tables/BinaryReader.h"
#include "tables/Table.h"
#include "tables/TableFiles.h"
#include "tables/TableLoad.h"
#include "ui/GameUIComponent.h"
#include "ui/RootUIComponent.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using Corvane::Data::Languages;

// UI string 22: "OK".
constexpr std::int32_t OkString = 22;

TableCompiler::CompileResult CompileFolder(const fs::path& contentDir,
                                           const std::vector<fs::path>& mediaDirs) {
    return TableCompiler::Compile(contentDir, false, mediaDirs);
}

// Replaces `path` as a whole: the game may read it while it is written.
bool WriteWhole(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // The flush brings write errors out before the rename, so a half-written file does not
        // take the table's place; the end of the block then closes the stream.
        if (!out.flush()) return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

// The chapter whose script the registry holds now, or 0.
int LoadedChapter() {
    // Chapters are probed by their first node: the lowest-numbered one whose first node is in the
    // chat table counts as loaded.
    for (int chapter = 1; chapter <= Tables::ChapterCount; ++chapter)
        if (::Table::ChatData.ContainsKey(StoryTools::FirstNodeOf(chapter))) return chapter;
    return 0;
}

// Whether the game holds table `name` now: every catalogue, the strings of the player's
// language, the loaded chapter's script and its texts in that language.
bool IsLoaded(const std::string& name, Languages language, int chapter) {
    const auto kind = Tables::KindOfTable(name);
    // A name that maps to no table kind is not loaded; ApplyLoaded relies on this when it
    // dereferences the kind of the same name.
    if (!kind) return false;
    switch (Tables::InfoOf(*kind).files) {
        case Tables::FileSet::Catalogue:
            return true;
        case Tables::FileSet::PerLanguage:
            return name == Tables::LanguageTableName(language);
        case Tables::FileSet::PerChapter:
            return chapter != 0 && name == Tables::ChatDataTableName(chapter);
        case Tables::FileSet::PerChapterAndLanguage:
            return chapter != 0 && name == Tables::ChatTableName(chapter, language);
        case Tables::FileSet::None:
            return false;
    }
    return false;
}

// Empties the record type's dictionary before parsing, so that a record deleted from the sources
// does not linger beside the new ones. Types without a dictionary go straight to their parse step.
void Replace(Tables::RecordKind kind, const std::vector<std::uint8_t>& bytes) {
    Tables::WithRecordType(kind, [](auto type) {
        using Record = typename decltype(type)::type;
        if constexpr (Tables::HasDictionary<Record>) Tables::DictionaryOf<Record>().Clear();
    });
    Tables::BinaryReader reader(bytes);
    Tables::ParseStepOf(kind)(reader);
}

}  // namespace

HotReload::HotReload(fs::path contentDir, fs::path assets, std::vector<fs::path> mediaDirs)
    : _contentDir(std::move(contentDir)),
      _assets(std::move(assets)),
      _mediaDirs(std::move(mediaDirs)) {}

// The compile comes before the temporary folder is made, so content with errors leaves nothing
// behind on disk. Once `reload` exists it owns that folder, and an early return deletes it through
// the destructor.
std::unique_ptr<HotReload> HotReload::Prepare(const fs::path& contentDir, const fs::path& assetsDir,
                                              std::string& error, std::vector<fs::path> mediaDirs) {
    std::error_code fault;
    if (!fs::is_directory(contentDir, fault)) {
        error = "the content folder " + contentDir.string() + " is not a folder";
        return nullptr;
    }
    TableCompiler::CompileResult result = CompileFolder(contentDir, mediaDirs);
    if (result.diagnostics.HasErrors()) {
        const auto& errors = result.diagnostics.Errors();
        error = errors.front() +
                (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more errors)"
                                   : "");
        return nullptr;
    }
    std::string pattern = (fs::temp_directory_path() / "lanternfall-dev-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make the development run's asset folder";
        return nullptr;
    }
    std::unique_ptr<HotReload> reload(
        new HotReload(fs::absolute(contentDir), pattern, std::move(mediaDirs)));
    // Everything but the tables is the given assets'; the tables are the content folder's.
    for (const auto& entry : fs::directory_iterator(assetsDir, fault)) {
        // Data is left out of the links because WriteChanged writes there: through a link it would
        // overwrite the given assets' own tables.
        if (entry.path().filename() != "Data")
            fs::create_directory_symlink(fs::absolute(entry.path()),
                                         reload->_assets / entry.path().filename(), fault);
    }
    fs::create_directories(reload->_assets / "Data", fault);
    if (fault) {
        error = "cannot make the development run's asset folder: " + fault.message();
        return nullptr;
    }
    // _tables is still empty here, so every compiled table counts as changed and is written.
    reload->WriteChanged(result);
    reload->_tables = std::move(result.tables);
    return reload;
}

HotReload::~HotReload() {
    Detach();
    // A compile still running is waited for: it reads the folder this run is watching.
    if (_compile.valid()) _compile.wait();
    std::error_code ignored;
    // remove_all deletes the links themselves and does not follow them, so the given assets stay.
    fs::remove_all(_assets, ignored);
}

void HotReload::Attach(Platform::Scene& scene) {
    _scene = &scene;
    _watch = std::make_unique<Platform::FolderWatch>(_contentDir);
    if (!_watch->IsWatching()) Platform::Log::Error("hot reload: " + _watch->Problem());
    _updater = scene.Loop().AddUpdater(Platform::FramePhase::Update,
                                       [this](Platform::FrameLoop& loop) { Poll(loop); });
}

// May be called twice, as when the destructor follows an explicit call: the null scene skips the
// second removal. A compile under way is left running, but nothing picks up its result while Poll
// is unhooked.
void HotReload::Detach() {
    if (_scene) _scene->Loop().RemoveUpdater(_updater);
    _scene = nullptr;
    _watch.reset();
}

bool HotReload::IsSource(const fs::path& changed) {
    const std::string name = changed.filename().string();
    // Editors' swap, backup and temporary files are not sources.
    if (name.empty() || name.front() == '.' || name.back() == '~' || name.ends_with(".swp") ||
        name.ends_with(".tmp"))
        return false;
    return true;
}

void HotReload::Poll(Platform::FrameLoop& loop) {
    if (_watch) {
        for (const fs::path& changed : _watch->Poll()) {
            if (!IsSource(changed)) continue;
            _changedAt = loop.TimeSeconds();
            if (_compile.valid()) _changedWhileCompiling = true;
        }
    }
    if (_compile.valid()) {
        if (_compile.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        TableCompiler::CompileResult result;
        try {
            // get() empties the future, which makes Compiling() false and lets a later frame start
            // the next compile; it also rethrows what the compile threw.
            result = _compile.get();
        } catch (const std::exception& e) {
            // A folder that cannot be read as a whole (removed under the compiler, say) is
            // a failed compile: the game keeps its tables.
            result.diagnostics.Error(_contentDir.string(), 0, e.what());
        }
        // What changed during the compile may not be in it: compile again before using it.
        if (_changedWhileCompiling) {
            // _changedAt is still set from that change, so a later frame starts the next compile
            // once the folder is quiet. The dropped result's errors are not reported either.
            _changedWhileCompiling = false;
            return;
        }
        Finish(std::move(result));
        return;
    }
    if (_changedAt && loop.TimeSeconds() - *_changedAt >= QuietSeconds) {
        _changedAt.reset();
        StartCompile();
    }
}

void HotReload::StartCompile() {
    _changedWhileCompiling = false;
    // std::async copies both arguments, so the compile's thread works on its own paths and not on
    // this object's fields.
    _compile = std::async(std::launch::async, CompileFolder, _contentDir, _mediaDirs);
}

void HotReload::Finish(TableCompiler::CompileResult result) {
    if (result.diagnostics.HasErrors()) {
        ReportFailure(result);
        return;
    }
    _lastError.clear();
    if (auto* popup = _errorPopup.Get<Corvane::Utility::PopupMessage>()) popup->Dispose();
    // The order matters: WriteChanged compares with the old tables, so _tables takes the new ones
    // after it, and ApplyLoaded reads the new bytes from _tables, so it comes last.
    const std::vector<std::string> changed = WriteChanged(result);
    _tables = std::move(result.tables);
    if (changed.empty()) return;
    _lastReloaded = ApplyLoaded(changed);
    ++_reloads;
    std::string names;
    for (const std::string& name : changed) names += " " + name;
    Platform::Log::Info("hot reload: tables changed:" + names);
}

// Needs a result with at least one error, since front() is taken; Finish checks that. The log gets
// all the errors, the popup the first one and the number of the rest.
void HotReload::ReportFailure(const TableCompiler::CompileResult& result) {
    ++_failures;
    const auto& errors = result.diagnostics.Errors();
    _lastError = errors.front();
    for (const std::string& error : errors) Platform::Log::Error("hot reload: " + error);
    const std::string more =
        errors.size() > 1 ? "\n(and " + std::to_string(errors.size() - 1) + " more)" : "";
    // On screen the file is named inside the content folder, as the writer knows it.
    std::string shown = _lastError;
    // Joining an empty name adds the closing separator, so /work/story becomes /work/story/. That
    // prefix comes off /work/story/a.txt:12 and leaves a.txt:12, while a path in /work/story2 is
    // not cut.
    const std::string folder = (_contentDir / "").string();
    if (shown.starts_with(folder)) shown.erase(0, folder.size());
    ShowError("Not reloaded, the game goes on with the last good tables:\n" + shown + more);
}

std::vector<std::string> HotReload::WriteChanged(const TableCompiler::CompileResult& result) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : result.tables) {
        const auto old = _tables.find(name);
        if (old != _tables.end() && old->second == bytes) continue;
        if (!WriteWhole(_assets / "Data" / (name + ".bytes"), bytes))
            Platform::Log::Error("hot reload: cannot write the table " + name);
        changed.push_back(name);
    }
    return changed;
}

std::vector<std::string> HotReload::ApplyLoaded(const std::vector<std::string>& changed) {
    const Languages language = Corvane::Utility::DataManager::LanguageSetting();
    // Found once, before the loop: Replace clears the chat table that LoadedChapter probes, so
    // asking again midway could give another answer.
    const int chapter = LoadedChapter();
    std::vector<std::string> applied;
    for (const std::string& name : changed) {
        if (!IsLoaded(name, language, chapter)) continue;
        try {
            Replace(*Tables::KindOfTable(name), _tables.at(name));
            applied.push_back(name);
        } catch (const std::exception& e) {
            Platform::Log::Error("hot reload: " + name + ": " + e.what());
            ShowError("Not reloaded: " + name + ": " + e.what());
        }
    }
    if (!applied.empty()) RelayoutChat();
    return applied;
}

void HotReload::RelayoutChat() try {
    auto* game = Corvane::UI::RootUIComponent::Get().gameUIComponent;
    if (!game || !game->chatUIComponent) return;
    Corvane::UI::ChatUIComponent& chat = *game->chatUIComponent;
    if (!chat.LayoutEnabled() || chat.data.empty()) return;
    // Every entry is measured again with its new text; a reader at the end stays there.
    const bool atEnd =
        chat.scrollComponent->LastVisibleCellIndex() == static_cast<int>(chat.data.size()) - 1;
    // atEnd has to be read before the heights go, as it describes the old layout: with 40 entries
    // it is true when the last visible cell is 39.
    for (Corvane::Data::SavedChatData& entry : chat.data) entry.height = 0;
    chat.ResizeScrollRect(atEnd);
} catch (const std::exception& e) {
    // A chat that cannot be laid out again shows the new texts as its cells next fill.
    Platform::Log::Error(std::string("hot reload: the chat was not laid out again: ") + e.what());
}

// Keeps to one error popup: the previous one is disposed before the next is made, so repeated
// failures do not pile up on screen.
void HotReload::ShowError(const std::string& message) try {
    if (auto* old = _errorPopup.Get<Corvane::Utility::PopupMessage>()) old->Dispose();
    using Popups = Corvane::Utility::PopupMessageUtility;
    Corvane::Utility::PopupMessage* popup =
        Popups::Get().CreateMessage(Popups::MessageType::OneButton);
    if (!popup) return;
    const ::Language* ok = ::Table::Language.Find(OkString);
    // The button looks the popup up through _errorPopup when it is tapped instead of holding the
    // pointer, which may be out of date by then.
    popup->SetupElement(message, ok ? ok->content : "OK", [this] {
        if (auto* shown = _errorPopup.Get<Corvane::Utility::PopupMessage>()) shown->Dispose();
    });
    _errorPopup = Platform::NodeHandle(popup);
} catch (const std::exception& e) {
    // Before the popups are set up the log is all there is.
    Platform::Log::Error(std::string("hot reload: cannot show the error: ") + e.what());
}

}  // namespace App
