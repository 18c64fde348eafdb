/*
 * Builds a chat chapter of a chosen length and places it in an asset folder that borrows
 * everything else through symbolic links. Generate fills two lists in step, one node and one text
 * under the same number for each index, and WriteTable turns each list into a table file. The
 * links point into the built assets, so those must stay in place as long as the folder is used.
 */
#include "GeneratedChapter.h"

#include <fstream>
#include <string>
#include <vector>

#include "tables/BinaryWriter.h"
#include "tables/ChatData.h"
#include "tables/ChatLanguage.h"
#include "tables/FieldWriter.h"
#include "tables/Languages.h"
#include "tables/TableFiles.h"
#include "tables/TagManager.h"

namespace Bench {

namespace {

namespace fs = std::filesystem;
using Tag = TagManager::Table::Tag;

constexpr std::int32_t Step = 10;  // between node numbers: 100,000 nodes stay in the chapter

// Writes the records one after another, adding no count or header of its own, and replaces what
// the file held.
template <class R>
void WriteTable(const fs::path& file, const std::vector<R>& records) {
    Tables::BinaryWriter writer;
    for (const R& record : records) Tables::WriteRecord(record, writer);
    const std::vector<std::uint8_t> bytes = writer.Take();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Index 0 gives 30000100, index 1 gives 30000110 and index 99,999 gives 31000090.
std::int32_t NodeNumber(int index) {
    return GeneratedFirstNode + index * Step;
}

void Generate(int count, std::vector<ChatData>& nodes, std::vector<ChatLanguage>& texts) {
    const std::int32_t character = 1;
    for (int i = 0; i < count; ++i) {
        ChatData node;
        node.num = NodeNumber(i);
        // The last node gets 0 as its next number, which ends the chapter; the others point to the
        // node that follows.
        const std::uint32_t next =
            i + 1 < count ? static_cast<std::uint32_t>(NodeNumber(i + 1)) : 0u;
        ChatLanguage text;
        text.num = node.num;
        // The last node is a line, so the run ends there rather than at an answer.
        if (i % 10 == 9 && i + 1 < count) {
            node.type = static_cast<std::int32_t>(Tag::NodeType::Select);
            node.command1 = static_cast<std::int32_t>(Tag::Command::Add);
            node.param1 = static_cast<std::int32_t>(Tag::Parameter::Character);
            node.value1 = std::to_string(character) + ",1";
            node.command3 = node.command1;
            node.param3 = node.param1;
            node.value3 = std::to_string(character) + ",-1";
            // Every answer leads to the same node, so the number of steps does not depend on which
            // one is chosen.
            node.nextIndices = {next, next, next, next};
            text.content =
                "Go on to line " + std::to_string(i + 1) + "/Stop at line " + std::to_string(i);
        } else {
            node.type = static_cast<std::int32_t>(Tag::NodeType::NormalDialog);
            const bool player = i % 3 == 0;
            node.position = player ? 0 : 1;
            node.thumbnail = player ? 3 : 1;
            node.nameCode = player ? 100 : 101;
            node.nextIndices = {next, next};
            if (i % 50 == 49) {
                node.command1 = static_cast<std::int32_t>(Tag::Command::Bigger);
                node.param1 = static_cast<std::int32_t>(Tag::Parameter::Character);
                node.value1 = std::to_string(character) + ",0";
            }
            text.content =
                "Line " + std::to_string(i) + ": the lanterns along the quay answer one another.";
        }
        node.delay = 0;
        nodes.push_back(std::move(node));
        texts.push_back(std::move(text));
    }
}

}  // namespace

// Any earlier folder is removed first. remove_all deletes symbolic links without following them,
// so the built assets behind them survive. Pass builtAssets as an absolute path, since a relative
// link target is resolved from the link's own folder.
void WriteGeneratedAssets(const fs::path& builtAssets, const fs::path& folder, int nodes) {
    fs::remove_all(folder);
    fs::create_directories(folder / "Data");
    for (const fs::directory_entry& entry : fs::directory_iterator(builtAssets)) {
        // Data becomes a real folder, because two of its files are replaced.
        if (entry.path().filename() == "Data") continue;
        fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    }
    const std::string script = Tables::ChatDataTableName(GeneratedChapterNumber) + ".bytes";
    const std::string words =
        Tables::ChatTableName(GeneratedChapterNumber, Corvane::Data::Languages::ENG) + ".bytes";
    for (const fs::directory_entry& entry : fs::directory_iterator(builtAssets / "Data")) {
        const std::string name = entry.path().filename().string();
        // These two must not be linked: WriteTable would open the link and overwrite the built
        // asset behind it. Only the English text is replaced.
        if (name == script || name == words) continue;
        fs::create_symlink(entry.path(), folder / "Data" / name);
    }
    std::vector<ChatData> chat;
    std::vector<ChatLanguage> texts;
    Generate(nodes, chat, texts);
    WriteTable(folder / "Data" / script, chat);
    WriteTable(folder / "Data" / words, texts);
}

}  // namespace Bench
