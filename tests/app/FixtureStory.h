#pragma once
// A small story for the explorer and the golden transcripts: the starter story's assets with
// chapters of its own. Two choices (two and three answers), a death, a dream and an ending, and
// two ways into the same last line:
//
//     10000100 lamps out -> 10000200 -> choice 10000300: go out | stay in
//       go out  -> 10000400 -> choice 10000600: run (death 5001) | hide | call out
//                              hide, call out -> 10001000 (ending 6002)
//       stay in -> 10000500 (dream 7001)
//
// The dream leads into chapter 2 (20000100, which starts the music and the route as the
// built story's does) and its ending 6001; chapters 3 to 7 have no nodes.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "support/TempDirectory.h"
#include "tables/TableFileWriter.h"
#include "tables/TagManager.h"

namespace AppTesting {

namespace fs = std::filesystem;
using FixtureNodeType = TagManager::Table::Tag::NodeType;
using FixtureCommand = TagManager::Table::Tag::Command;
using FixtureParameter = TagManager::Table::Tag::Parameter;

inline const std::vector<std::int32_t> FixtureNodes = {10000100, 10000200, 10000300, 10000400,
                                                       10000500, 10000600, 10000700, 10000800,
                                                       10000900, 10001000};
inline const std::vector<std::int32_t> FixtureChapter2Nodes = {20000100, 20000200};

inline ChatData FixtureNode(std::int32_t num, FixtureNodeType type,
                            std::vector<std::uint32_t> next) {
    ChatData node = Platform::Testing::ChatNode(num, std::move(next));
    node.type = static_cast<std::int32_t>(type);
    return node;
}

// `node` with command slot `slot` (0 to 3) set.
inline ChatData WithSlot(ChatData node, int slot, FixtureCommand command,
                         FixtureParameter parameter, std::string value) {
    std::int32_t* commands[] = {&node.command1, &node.command2, &node.command3, &node.command4};
    std::int32_t* parameters[] = {&node.param1, &node.param2, &node.param3, &node.param4};
    std::string* values[] = {&node.value1, &node.value2, &node.value3, &node.value4};
    *commands[slot] = static_cast<std::int32_t>(command);
    *parameters[slot] = static_cast<std::int32_t>(parameter);
    *values[slot] = std::move(value);
    return node;
}

inline ChatData Handover(std::int32_t num, FixtureParameter kind, const std::string& end) {
    return WithSlot(FixtureNode(num, FixtureNodeType::SystemMessage, {0}), 0, FixtureCommand::Show,
                    kind, end);
}

// The table files of the story's chapters, which the fixture writes itself (in English).
inline std::set<std::string> FixtureChapterFiles() {
    std::set<std::string> files;
    for (int chapter = 1; chapter <= 7; ++chapter) {
        files.insert("ChatData" + std::to_string(chapter) + ".bytes");
        files.insert("Chat" + std::to_string(chapter) + "ENG.bytes");
    }
    return files;
}

// Writes a story's chapters 1 to 7 (in English) over the starter story's assets; a chapter
// none of `nodes` is in has no nodes.
inline void WriteChapters(const fs::path& assets, const std::vector<ChatData>& nodes,
                          const std::vector<ChatLanguage>& texts) {
    LinkStarterAssets(assets, FixtureChapterFiles());
    for (int chapter = 1; chapter <= 7; ++chapter) {
        std::vector<ChatData> its;
        std::vector<ChatLanguage> said;
        for (const ChatData& node : nodes)
            if (node.num / 10'000'000 == chapter) its.push_back(node);
        for (const ChatLanguage& text : texts)
            if (text.num / 10'000'000 == chapter) said.push_back(text);
        const std::string n = std::to_string(chapter);
        Platform::Testing::WriteFile(
            assets / "Data" / ("ChatData" + n + ".bytes"),
            its.empty() ? std::vector<std::uint8_t>{} : Platform::Testing::TableBytes(its));
        Platform::Testing::WriteFile(
            assets / "Data" / ("Chat" + n + "ENG.bytes"),
            said.empty() ? std::vector<std::uint8_t>{} : Platform::Testing::TableBytes(said));
    }
}

// Writes the fixture's asset folder into `assets`: links to the starter story's assets but
// the chapters.
inline void MakeFixtureAssets(const fs::path& assets) {
    using T = FixtureNodeType;
    const std::vector<ChatData> nodes = {
        FixtureNode(10000100, T::SystemMessage, {10000200}),
        FixtureNode(10000200, T::NormalDialog, {10000300}),
        FixtureNode(10000300, T::Select, {10000400, 10000400, 10000500, 10000500}),
        FixtureNode(10000400, T::NormalDialog, {10000600}),
        Handover(10000500, FixtureParameter::Dream, "7001"),
        FixtureNode(10000600, T::Select3, {10000700, 10000800, 10000900}),
        Handover(10000700, FixtureParameter::Death, "5001"),
        FixtureNode(10000800, T::NormalDialog, {10001000}),
        FixtureNode(10000900, T::NormalDialog, {10001000}),
        Handover(10001000, FixtureParameter::End, "6002"),
        WithSlot(WithSlot(FixtureNode(20000100, T::Blank, {20000200}), 0, FixtureCommand::Play,
                          FixtureParameter::BGM, "pier_morning"),
                 1, FixtureCommand::Set, FixtureParameter::Route, "4003"),
        Handover(20000200, FixtureParameter::End, "6001"),
    };
    using Platform::Testing::ChatText;
    const std::vector<ChatLanguage> texts = {
        ChatText(10000100, "The lamps of the harbour are out."),
        ChatText(10000200, "Someone is knocking."),
        ChatText(10000300, "Go out/Stay in"),
        ChatText(10000400, "The pier is dark."),
        ChatText(10000500, "You wait for the dawn."),
        ChatText(10000600, "Run/Hide/Call out"),
        ChatText(10000700, "The fog takes you."),
        ChatText(10000800, "You hide behind the nets."),
        ChatText(10000900, "A voice answers from the water."),
        ChatText(10001000, "The keeper lights the lamp."),
        ChatText(20000100, ""),
        ChatText(20000200, "Morning."),
    };
    WriteChapters(assets, nodes, texts);
}

}  // namespace AppTesting
