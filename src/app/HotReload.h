#pragma once
// A development run's hot reload: the game plays the tables compiled from a content folder
// (the writer's sources), and when a file there changes, the folder is compiled again in the
// background with the content compiler and what changed is put into the running game: the
// catalogues, the user-interface strings of the player's language and the chapter the chat
// holds are replaced in the registry at once, and the chat lays its entries out again, so a
// changed line of the current chapter shows without a restart (an edited node shows its new
// links and commands when the chat next reaches it). Other chapters and languages are
// written into the run's own asset folder and read from there when the game next loads them.
//
// A compile that reports an error changes nothing: the game goes on with the last good
// tables, the error is logged and shown in a popup with its file and line.
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/app/Scene.h"
#include "platform/core/FolderWatch.h"
#include "platform/ui/Node.h"
#include "tablec/CompileResult.h"

namespace App {

class HotReload {
public:
    // How long the folder must stay still after a change before it is compiled: an editor's
    // save (or a checkout) that writes several files is compiled once.
    static constexpr double QuietSeconds = 0.3;

    // Compiles `contentDir` and makes the run's asset folder: `assetsDir`'s pictures, sounds,
    // fonts and layout, with the compiled tables. Nothing when the first compile fails or the
    // folder cannot be made (`error` names the first compile error with its file and line).
    // `mediaDirs`: further content folders whose media count as present (a story without
    // pictures of its own played against the game's).
    static std::unique_ptr<HotReload> Prepare(const std::filesystem::path& contentDir,
                                              const std::filesystem::path& assetsDir,
                                              std::string& error,
                                              std::vector<std::filesystem::path> mediaDirs = {});
    ~HotReload();
    HotReload(const HotReload&) = delete;
    HotReload& operator=(const HotReload&) = delete;

    // The asset folder the game must read from (its table files are kept up to date).
    const std::filesystem::path& AssetFolder() const { return _assets; }

    // Watches the content folder from now on, polled once a frame on the scene's loop; Detach
    // (before the scene goes) stops it.
    void Attach(Platform::Scene& scene);
    void Detach();

    // Changes put into the game so far, and the tables the last one replaced.
    int Reloads() const { return _reloads; }
    const std::vector<std::string>& LastReloadedTables() const { return _lastReloaded; }
    // Compiles that failed so far, and what the last one reported ("file:line: error: ...");
    // empty once a compile succeeds again.
    int FailedCompiles() const { return _failures; }
    const std::string& LastError() const { return _lastError; }
    bool Compiling() const { return _compile.valid(); }

private:
    HotReload(std::filesystem::path contentDir, std::filesystem::path assets,
              std::vector<std::filesystem::path> mediaDirs);

    void Poll(Platform::FrameLoop& loop);
    static bool IsSource(const std::filesystem::path& changed);
    void StartCompile();
    void Finish(TableCompiler::CompileResult result);
    void ReportFailure(const TableCompiler::CompileResult& result);
    // Writes the tables whose bytes changed into the run's asset folder; their names.
    std::vector<std::string> WriteChanged(const TableCompiler::CompileResult& result);
    // The changed tables that the game holds now, put into the registry; their names.
    std::vector<std::string> ApplyLoaded(const std::vector<std::string>& changed);
    void RelayoutChat();
    void ShowError(const std::string& message);

    std::filesystem::path _contentDir;
    std::filesystem::path _assets;
    std::vector<std::filesystem::path> _mediaDirs;
    std::map<std::string, std::vector<std::uint8_t>> _tables;  // the last good compile's
    std::unique_ptr<Platform::FolderWatch> _watch;
    Platform::Scene* _scene = nullptr;
    int _updater = 0;
    std::optional<double> _changedAt;  // engine time of the last change not compiled yet
    std::future<TableCompiler::CompileResult> _compile;
    bool _changedWhileCompiling = false;
    int _reloads = 0;
    int _failures = 0;
    std::string _lastError;
    std::vector<std::string> _lastReloaded;
    Platform::NodeHandle _errorPopup;
};

}  // namespace App
