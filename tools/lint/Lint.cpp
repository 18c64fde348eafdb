/*
 * Reads a story from built tables or from sources, passes it through the checks in turn and
 * gathers their findings in one report. The checks of shape, values and conditions come before the
 * layout is loaded, so they run even when the assets are missing; only the measuring is then left
 * out, with an error to say so.
 */
#include "lint/Lint.h"

#include "chat/cells/ChatPrefabTypes.h"
#include "lint/ChatLayout.h"
#include "lint/ConditionCheck.h"
#include "lint/LayoutChecks.h"
#include "lint/SourceStory.h"
#include "lint/StoryChecks.h"
#include "lint/TableStory.h"
#include "platform/core/AssetDirectory.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"

namespace StoryLint {
namespace {

// The chat's templates from the assets, or nothing (reported) when they cannot be made.
std::unique_ptr<ChatLayout> LoadLayout(const std::filesystem::path& assets, Report& report) {
    Platform::AssetDirectory::SetRoot(assets);
    // Prefabs cached under an earlier root must not be taken for those of this one.
    Platform::Prefab::ClearCache();
    const auto values = assets / Platform::LayoutValues::FileName;
    if (!Platform::LayoutValues::LoadFile(values)) {
        report.Error("layout", {values.string(), 0},
                     "the layout values cannot be read, so no text is measured (build the "
                     "game's assets first)");
        return nullptr;
    }
    Corvane::UIExtension::ChatUIComponentExtension::RegisterChatPrefabTypes();
    std::string error;
    auto layout = ChatLayout::Load(error);
    // The null pointer still goes back to Lint, which then skips CheckLayout.
    if (!layout) {
        report.Error("layout", {(assets / "Layout/Prefabs/Chat/ChatView.json").string(), 0},
                     error + "; no text is measured");
    }
    return layout;
}

}  // namespace

Report Lint(const Options& options) {
    Report report;
    Story story;
    if (options.tables) {
        story = ReadTableStory(*options.tables, options.languages, report);
        // For sources, ReadSourceStory itself adds the compiler's findings on reading and
        // references.
        CheckRecords(story, report);
    } else {
        story = ReadSourceStory(options.content, options.languages, report);
    }
    CheckStoryShape(story, report);
    CheckValues(story, report);
    CheckConditions(story, report);
    if (auto layout = LoadLayout(options.tables.value_or(options.layoutAssets), report))
        CheckLayout(story, *layout, report);
    return report;
}

}  // namespace StoryLint
