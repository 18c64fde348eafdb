#include "lint/TableStory.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "story/NodeEdges.h"
#include "tables/BinaryReader.h"
#include "tables/ChatLanguage.h"
#include "tables/TableFiles.h"

namespace StoryLint {
namespace {

using Corvane::Data::BaseLanguage;

// The records of one table file in file order; nothing when the file cannot be read or ends
// inside a record (reported).
template <class R>
std::optional<std::vector<R>> ReadTable(const std::filesystem::path& path, Report& report) {
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.Error("source", {file, 0}, "cannot read the table file");
        return std::nullopt;
    }
    // The whole file is held in memory for the reader; the extra parentheses keep this from being
    // parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    Tables::BinaryReader reader(bytes);
    std::vector<R> records;
    try {
        Tables::ForEachRecord<R>(reader, [&](R&& record) { records.push_back(std::move(record)); });
    } catch (const std::exception& e) {
        // Records are added once read in full, so the size plus one is the number of the record
        // that failed: after 4 good records the message names record 5. The good ones are dropped
        // too, as the function returns nothing.
        report.Error("source", {file, 0},
                     "record " + std::to_string(records.size() + 1) + ": " + e.what());
        return std::nullopt;
    }
    return records;
}

// Reads a table that is not split by chapter, taking its file name from the record type. A failed
// read gives an empty list, with the error already in the report.
template <class R>
std::vector<Placed<R>> ReadCatalogue(const std::filesystem::path& data, Report& report) {
    const auto path = data / (std::string(Tables::RecordName(Tables::KindOf<R>())) + ".bytes");
    std::vector<Placed<R>> out;
    for (R& record : ReadTable<R>(path, report).value_or(std::vector<R>{}))
        out.push_back({std::move(record), {path.string(), 0}});
    return out;
}

std::string NodeLabel(std::int32_t id) {
    return "node " + std::to_string(id);
}

// Reads one chapter's node table, then adds the texts of each language to its nodes. Without the
// node table the chapter is left out of the story and its text tables are not opened; without one
// text table only that language is skipped.
void ReadChapter(const std::filesystem::path& data, int number, Story& story, Report& report) {
    const auto path = data / (Tables::ChatDataTableName(number) + ".bytes");
    const auto records = ReadTable<ChatData>(path, report);
    if (!records) return;
    StoryChapter chapter;
    chapter.chapter = number;
    chapter.file = path.string();
    for (const ChatData& record : *records) {
        StoryNode node;
        node.record = record;
        node.at = {chapter.file, 0};
        chapter.nodes.push_back(std::move(node));
    }
    std::string english;
    for (Languages language : story.languages) {
        const auto textsPath = data / (Tables::ChatTableName(number, language) + ".bytes");
        const auto texts = ReadTable<ChatLanguage>(textsPath, report);
        if (!texts) continue;
        for (StoryNode& node : chapter.nodes) {
            const auto it = std::find_if(texts->begin(), texts->end(), [&](const ChatLanguage& t) {
                return t.num == node.record.num;
            });
            // A missing text is reported per node and language, and the node stays in the chapter
            // without an entry for that language.
            if (it == texts->end()) {
                report.Error("source", {textsPath.string(), 0},
                             NodeLabel(node.record.num) + " has no text in this table");
                continue;
            }
            // A text the same as the English is the English standing in: measured once, as
            // English.
            const auto base = node.texts.find(BaseLanguage);
            // This comparison needs the base language to have been read first, which WithBaseFirst
            // sees to. If the base table could not be read there is nothing to compare with, and
            // each translation is kept.
            if (language != BaseLanguage && base != node.texts.end() &&
                base->second.text == it->content)
                continue;
            node.texts[language] = {it->content, {textsPath.string(), 0}, true, {}};
        }
    }
    story.chapters.push_back(std::move(chapter));
}

// Removes the base language wherever it stands and puts it in front, adding it if it was not
// given. With ENG as base, KOR, ENG, JPN becomes ENG, KOR, JPN, and an empty list becomes ENG
// alone.
std::vector<Languages> WithBaseFirst(std::vector<Languages> languages) {
    languages.erase(std::remove(languages.begin(), languages.end(), BaseLanguage), languages.end());
    languages.insert(languages.begin(), BaseLanguage);
    return languages;
}

}  // namespace

// Without a Data folder it reports one error and returns a story that has its languages but no
// chapters, instead of one error for each missing table.
Story ReadTableStory(const std::filesystem::path& assetsDir,
                     const std::optional<std::vector<Languages>>& languages, Report& report) {
    Story story;
    story.languages = WithBaseFirst(languages.value_or(std::vector<Languages>(
        Corvane::Data::TableLanguages.begin(), Corvane::Data::TableLanguages.end())));
    const auto data = assetsDir / "Data";
    // The error code overload keeps a failing file system query from throwing; such a folder
    // counts as absent.
    std::error_code ec;
    if (!std::filesystem::is_directory(data, ec)) {
        report.Error("source", {data.string(), 0}, "there are no table files here");
        return story;
    }
    for (int chapter = 1; chapter <= Tables::ChapterCount; ++chapter)
        ReadChapter(data, chapter, story, report);
    story.ends = ReadCatalogue<End>(data, report);
    story.timeline = ReadCatalogue<Timeline>(data, report);
    story.prologues = ReadCatalogue<Prologue>(data, report);
    // Must follow the last chapter, since the index holds addresses of nodes inside the chapters.
    // Returning the story by move keeps those addresses good, but a copy would still point into
    // the original until indexed again.
    story.Index();
    return story;
}

// Works on whatever was read, chapter by chapter and then catalogue by catalogue. A table that
// failed to load can therefore bring further reference errors, for the links and catalogue records
// that lead to its nodes.
void CheckRecords(const Story& story, Report& report) {
    for (const StoryChapter& chapter : story.chapters) {
        std::set<std::int32_t> seen;
        // The first node's id follows from the chapter: for chapter 3 it is 3 * 10000000 + 100 =
        // 30000100. A chapter with no nodes at all is not reported here.
        if (!chapter.nodes.empty() && !story.Find(FirstNodeOf(chapter.chapter))) {
            report.Error(
                "reference", {chapter.file, 0},
                "the chapter has no first node " + std::to_string(FirstNodeOf(chapter.chapter)));
        }
        for (const StoryNode& node : chapter.nodes) {
            const std::string label = NodeLabel(node.record.num);
            // `seen` is kept per chapter. The index holds just one node per number, so a repeat
            // has to be caught while walking the list.
            if (!seen.insert(node.record.num).second)
                report.Error("source", node.at, label + " is in the table twice");
            if (ChapterOfId(node.record.num) != chapter.chapter)
                report.Error("source", node.at, label + " is not an id of this chapter");
            const auto edges = StoryTools::EdgesOf(node.record);
            // A node with no edges at all is taken as one whose kind is unknown.
            if (edges.empty()) {
                report.Error("source", node.at,
                             label + ": kind " + std::to_string(node.record.type) +
                                 " is not a kind the chat knows; the chat stops here");
            }
            for (const auto& edge : edges) {
                // An edge without a target stands for a link the chat would take but the record
                // lacks. Answers count from 0, so answer 1 is shown as answer 2; a negative one
                // means the edge belongs to no answer, and the condition or plain next is named
                // instead.
                if (!edge.to) {
                    report.Error(
                        "link", node.LinkAt(edge.link),
                        label + " has no link " + std::to_string(edge.link) +
                            ", which the chat takes " +
                            (edge.answer >= 0
                                 ? "for answer " + std::to_string(edge.answer + 1)
                                 : std::string(edge.when == StoryTools::Edge::When::ConditionFails
                                                   ? "when a condition fails"
                                                   : "next")));
                } else if (*edge.to != 0 && !story.Find(*edge.to)) {
                    report.Error(
                        "reference", node.LinkAt(edge.link),
                        label + ": next " + std::to_string(*edge.to) + " is not a chat node");
                }
            }
        }
    }
    // Unlike a link, a resetID of 0 gets no exemption: it has to name a node like any other value.
    for (const auto& end : story.ends) {
        if (!story.Find(end.record.resetID)) {
            report.Error("reference", end.at,
                         "ending " + std::to_string(end.record.num) + ": resetID " +
                             std::to_string(end.record.resetID) + " is not a chat node");
        }
    }
    for (const auto& prologue : story.prologues) {
        // The prologue's own number doubles as the chat id it leads to.
        if (!story.Find(prologue.record.num)) {
            report.Error("reference", prologue.at,
                         "prologue " + std::to_string(prologue.record.num) + ": chat id " +
                             std::to_string(prologue.record.num) + " is not a chat node");
        }
    }
    for (const auto& cell : story.timeline) {
        if (!story.Find(cell.record.id)) {
            report.Error("reference", cell.at,
                         "timeline cell " + std::to_string(cell.record.num) + ": id " +
                             std::to_string(cell.record.id) + " is not a chat node");
        }
    }
}

}  // namespace StoryLint
