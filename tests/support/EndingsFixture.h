#pragma once
// A small story of its own that ends play in every way a script can: the starter story's
// assets (tests/fixtures/starter) with their chapter 1, endings, prologue pages and timeline
// replaced, so what a test sees follows from this file and not from the story that ships.
//
//     10000100 (a prologue page first)  Set Route 4000, Set Event 12, Add Character 3,5
//       -> choice 10000200: Walk the breakwater | Wait for morning | Climb the tower
//            breakwater -> 10000300 death 5001, back at the choice
//            morning    -> 10000400 dream 6001, back at 10000600 -> the choice again
//            tower      -> 10000500 Set Route 4001 -> 10000700 ending 6002, back at 10000100
//
// The dream is numbered as one of the first endings are, so a player who has not finished
// the story yet is asked for a review after it. The timeline has a chapter title (record 0),
// a checkpoint at the first line (1, route 4000), one at the choice (2, route 4001) and the
// tower's history cell (3, route 4001).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/StarterStory.h"
#include "support/TempDirectory.h"
#include "tables/TableFileWriter.h"
#include "tables/TagManager.h"

namespace Platform::Testing {

class EndingsFixture {
public:
    using NodeType = TagManager::Table::Tag::NodeType;
    using Command = TagManager::Table::Tag::Command;
    using Parameter = TagManager::Table::Tag::Parameter;

    static constexpr std::int32_t FirstNode = 10000100;
    static constexpr std::int32_t ChoiceNode = 10000200;
    static constexpr std::int32_t DeathNode = 10000300;
    static constexpr std::int32_t DreamNode = 10000400;
    static constexpr std::int32_t TowerNode = 10000500;
    static constexpr std::int32_t MorningNode = 10000600;
    static constexpr std::int32_t EndingNode = 10000700;
    static constexpr std::int32_t Death = 5001;
    static constexpr std::int32_t Dream = 6001;
    static constexpr std::int32_t Ending = 6002;
    static constexpr std::int32_t FirstRoute = 4000;
    static constexpr std::int32_t TowerRoute = 4001;
    static constexpr std::int32_t Event = 12;
    static constexpr std::int32_t Character = 3;
    static constexpr std::int32_t StatRaise = 5;
    // The answers of the choice, top down.
    static constexpr int Breakwater = 0, Morning = 1, Tower = 2;

    EndingsFixture() { Write(); }

    const std::filesystem::path& Path() const { return _folder.Path(); }

private:
    static ChatData Node(std::int32_t num, NodeType type, std::vector<std::uint32_t> next) {
        ChatData node = ChatNode(num, std::move(next));
        node.type = static_cast<std::int32_t>(type);
        node.delay = 0.5f;
        return node;
    }

    static void Slot(ChatData& node, int slot, Command command, Parameter parameter,
                     std::string value) {
        const auto c = static_cast<std::int32_t>(command);
        const auto p = static_cast<std::int32_t>(parameter);
        switch (slot) {
            case 1:
                node.command1 = c, node.param1 = p, node.value1 = std::move(value);
                break;
            case 2:
                node.command2 = c, node.param2 = p, node.value2 = std::move(value);
                break;
            default:
                node.command3 = c, node.param3 = p, node.value3 = std::move(value);
                break;
        }
    }

    static ChatData Handover(std::int32_t num, Parameter kind, std::int32_t end) {
        ChatData node = Node(num, NodeType::SystemMessage, {0});
        Slot(node, 1, Command::Show, kind, std::to_string(end));
        return node;
    }

    static ::End EndRecord(std::int32_t num, std::int32_t subtitle, const char* image,
                           std::int32_t reset) {
        ::End record;
        record.num = num;
        record.subtitleCode = subtitle;
        record.imageCode = image;
        record.resetID = reset;
        return record;
    }

    static ::Timeline Cell(std::int32_t num, std::int32_t type, float y, std::int32_t id,
                           std::vector<std::int32_t> routes, std::int32_t title,
                           const char* sprite) {
        ::Timeline cell;
        cell.num = num;
        cell.cellType = type;
        cell.positionX = type == 0 ? 0.0f : -200.0f;
        cell.positionY = y;
        cell.chapterId = 1;
        cell.id = id;
        cell.routeId = std::move(routes);
        cell.chapterCode = 9001;
        cell.titleCode = title;
        cell.sprite = sprite;
        return cell;
    }

    void Write() {
        namespace fs = std::filesystem;
        const fs::path root = _folder.Path();
        const fs::path starter = StarterAssets;
        for (const auto& entry : fs::directory_iterator(starter)) {
            if (entry.path().filename() != "Data")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
        fs::create_directories(root / "Data");
        const std::vector<std::string> own = {"ChatData1.bytes", "Chat1ENG.bytes", "End.bytes",
                                              "Prologue.bytes", "Timeline.bytes"};
        for (const auto& entry : fs::directory_iterator(starter / "Data")) {
            const std::string name = entry.path().filename().string();
            if (std::find(own.begin(), own.end(), name) == own.end())
                fs::create_symlink(entry.path(), root / "Data" / name);
        }

        ChatData first = Node(FirstNode, NodeType::SystemMessage, {ChoiceNode});
        Slot(first, 1, Command::Set, Parameter::Route, std::to_string(FirstRoute));
        Slot(first, 2, Command::Set, Parameter::Event, std::to_string(Event));
        Slot(first, 3, Command::Add, Parameter::Character,
             std::to_string(Character) + "," + std::to_string(StatRaise));
        ChatData tower = Node(TowerNode, NodeType::SystemMessage, {EndingNode});
        Slot(tower, 1, Command::Set, Parameter::Route, std::to_string(TowerRoute));
        const std::vector<ChatData> nodes = {
            first,
            Node(ChoiceNode, NodeType::Select3, {DeathNode, DreamNode, TowerNode}),
            Handover(DeathNode, Parameter::Death, Death),
            Handover(DreamNode, Parameter::Dream, Dream),
            tower,
            Node(MorningNode, NodeType::SystemMessage, {ChoiceNode}),
            Handover(EndingNode, Parameter::End, Ending),
        };
        const std::vector<ChatLanguage> texts = {
            ChatText(FirstNode, "The lamps of the harbour are out."),
            ChatText(ChoiceNode, "Walk the breakwater/Wait for morning/Climb the tower"),
            ChatText(DeathNode, "The fog takes you."),
            ChatText(DreamNode, "You sleep until the bells."),
            ChatText(TowerNode, "The tower stair is cold."),
            ChatText(MorningNode, "Morning comes grey."),
            ChatText(EndingNode, "The keeper's lamp burns again."),
        };
        const std::vector<::End> ends = {
            EndRecord(Death, 5101, "death_fog", ChoiceNode),
            EndRecord(Dream, 6101, "ending_dawn", MorningNode),
            EndRecord(Ending, 6102, "ending_lanterns", FirstNode),
        };
        ::Prologue page;
        page.num = FirstNode;
        page.titleCode = 9100;
        page.subtitleCode = 9101;
        page.imageCode = "prologue_harbour";
        page.bgm = "prologue";
        const std::vector<::Timeline> cells = {
            Cell(0, 0, -240, FirstNode, {FirstRoute}, 9011, ""),
            Cell(1, 1, -580, FirstNode, {FirstRoute}, 9011, "checkpoint_harbour"),
            Cell(2, 1, -900, ChoiceNode, {TowerRoute}, 9011, "checkpoint_choice"),
            Cell(3, 4, -1230, FirstNode, {TowerRoute}, 9021, "history_keeper"),
        };
        WriteFile(root / "Data/ChatData1.bytes", TableBytes(nodes));
        WriteFile(root / "Data/Chat1ENG.bytes", TableBytes(texts));
        WriteFile(root / "Data/End.bytes", TableBytes(ends));
        WriteFile(root / "Data/Prologue.bytes", TableBytes(std::vector<::Prologue>{page}));
        WriteFile(root / "Data/Timeline.bytes", TableBytes(cells));
    }

    TempDirectory _folder{"endings-fixture"};
};

}  // namespace Platform::Testing
