/*
 * Turns the text of one chapter's chat script into node records, speakers and line numbers,
 * reporting problems as it goes. Lines are handed to the parser in file order; each is sorted by
 * its first word, and everything after a node header is attached to the last node opened, or to
 * that node's last answer once it has one. Nodes stay pending until the whole text is read,
 * because a node without links goes on to the one after it and unnumbered commands take whatever
 * slots the numbered ones leave. The finishing step then settles slots, links and choice texts and
 * moves the result out. An error never stops the reading: the faulty piece is dropped or kept as
 * broken, and the lines after it are still checked.
 */
#include "tablec/ChatScript.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "platform/core/AssetDirectory.h"
#include "tablec/ScriptForms.h"
#include "tablec/Text.h"
#include "tables/TagManager.h"

namespace TableCompiler {
namespace {

using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;
using Command = Tag::Command;
using Parameter = Tag::Parameter;

// Each chapter owns the ids from its number times this span up to the next multiple, so dividing
// an id by it gives the chapter: 30000120 / 10000000 is 3. The first node of chapter 3 is 3 *
// 10000000 + 100 = 30000100.
constexpr std::int32_t ChapterSpan = 10'000'000;

// A chat text breaks its lines with ';' (the chat drops line feeds), so \n is no hint here.
constexpr const char* BadChatEscape =
    "bad escape in the text (write a line break as ';'; the escapes are \\t and \\\\)";

using Slot = ScriptSlot;

// One 'answer' line of a choice with the commands and links written below it. Absent links differ
// from written ones: they mean the answer goes on to the node after the choice.
struct Answer {
    std::string text;
    std::vector<Slot> slots;
    std::optional<std::vector<std::uint32_t>> links;
    int line = 0;
    int linksLine = 0;
};

// A node while its lines are still arriving. Slots and links are kept as written here and reach
// the record inside `script` only when the parser finishes, since both depend on lines further
// down.
struct PendingNode {
    ScriptNode script;
    // Numbered slots, slot1 at index 0; an empty optional is a place that an unnumbered command
    // may still take.
    std::array<std::optional<Slot>, 4> slots;
    std::vector<Slot> unplacedSlots;  // written without a slot number: the next free ones
    std::optional<std::vector<std::uint32_t>> links;
    int linksLine = 0;
    std::vector<Answer> answers;
    // A node whose header could not be read: it takes its lines, so that they are checked
    // and not taken for the node before it, but it makes no record.
    bool broken = false;
    std::vector<std::pair<std::uint32_t, int>> writtenLinks;  // every link with its line
};

// Holds the state of one script. Line must be called for the lines in file order, then Finish
// once, as Finish moves the nodes and the script out of the parser.
class ScriptParser {
public:
    ScriptParser(std::string file, int fileChapter, Diagnostics& diagnostics)
        : _diagnostics(diagnostics), _fileChapter(fileChapter) {
        _script.file = std::move(file);
    }

    // Errors found here are reported on `_line`, so it is set before anything else. Blank lines
    // and lines starting with '#' are skipped before the chapter check and may therefore stand
    // above the 'chapter' line.
    void Line(int number, std::string_view raw) {
        _line = number;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') return;
        line = Statement(line);
        if (!IsValidUtf8(line)) return Error("the line is not valid UTF-8");
        // Only the part before the first ':' is split into words, so the text of a node never
        // takes part in deciding what kind of line this is.
        const auto words = Words(line.substr(0, line.find(':')));
        const std::string_view first = words.empty() ? line : words[0];
        if (first == "chapter") return Chapter(line);
        // Any statement other than 'chapter' needs a chapter to check ids against, so the file's
        // own is assumed from here on. A 'chapter' line further down then counts as a second one.
        if (_script.chapter == 0) AssumeFileChapter();
        if (first == "speaker") return SpeakerLine(line);
        if (first == "default") return DefaultDelay(line);
        if (IsHeaderWord(first)) return NodeHeader(line);
        // Every statement below this point changes `_nodes.back()`, which needs at least one node.
        if (_nodes.empty()) return Error("'" + std::string(first) + "' before the first node");
        if (first == "delay") return Delay(line);
        if (first == "position") return Position(line);
        if (first == "next") return Links(line, false);
        if (first == "random") return Links(line, true);
        if (first == "answer") return AnswerLine(line);
        return SlotLine(line);
    }

    // Runs after the last line, when each node's successor is known. A script with no statement at
    // all still gets its chapter here, so the check for the first node has an id to look for.
    ChapterScript Finish() {
        if (_script.chapter == 0) AssumeFileChapter();
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            if (_nodes[i].broken) {
                KeepBroken(_nodes[i]);
                continue;
            }
            // The successor is read from the next pending node, which is still intact because
            // nodes are moved out one at a time in order. After the last node it is 0, the same
            // value that 'end' writes.
            const std::uint32_t following = i + 1 < _nodes.size() ? Following(_nodes[i + 1]) : 0;
            FinishNode(_nodes[i], following);
            _script.nodes.push_back(std::move(_nodes[i].script));
        }
        _script.ids = _ids;
        const std::int32_t first = _script.chapter * ChapterSpan + 100;
        if (!_ids.contains(first)) {
            _line = 0;
            Error("the chapter has no first node " + std::to_string(first));
        }
        return std::move(_script);
    }

private:
    void Error(const std::string& message) { _diagnostics.Error(_script.file, _line, message); }
    void Warning(const std::string& message) { _diagnostics.Warning(_script.file, _line, message); }

    // The node a node without a 'next' goes on to; none when the next one's id is unusable.
    std::uint32_t Following(const PendingNode& next) const {
        // A broken node can still be the successor if its id was registered before the error, for
        // example when only its kind is unknown. An id that was unreadable or outside the chapter
        // was never registered and gives 0.
        const std::int32_t id = next.script.node.num;
        return _ids.contains(id) ? static_cast<std::uint32_t>(id) : 0;
    }

    // Passes on every link written under a broken node, those of its answers included, in file
    // order and with `nextIndices` and `linkLines` in step. Its commands are already in
    // `script.slots`, put there by SlotLine.
    void KeepBroken(PendingNode& pending) {
        ScriptNode& node = pending.script;
        for (const auto& [link, line] : pending.writtenLinks) {
            node.node.nextIndices.push_back(link);
            node.linkLines.push_back(line);
        }
        _script.brokenNodes.push_back(std::move(node));
    }

    // Without a usable 'chapter' line the script is read as the chapter its file is for.
    void AssumeFileChapter() {
        // Chapter sets the flag when it has already complained about an unreadable number, so that
        // one mistake does not give two messages.
        if (!_chapterReported) Error("the script must start with 'chapter N'");
        _chapterReported = true;
        _script.chapter = _fileChapter;
    }

    void Chapter(std::string_view line) {
        const auto words = Words(line);
        const auto chapter = words.size() == 2 ? ParseInt32(words[1]) : std::nullopt;
        // Tested before the number itself: `_script.chapter` is already set by an earlier
        // 'chapter' line or by the fallback, and the first value stays.
        if (_script.chapter != 0) return Error("a second 'chapter' line");
        if (!chapter || *chapter < 1 || *chapter > 7) {
            Error("expected 'chapter N' with N from 1 to 7");
            _chapterReported = true;
            return AssumeFileChapter();
        }
        // The ids below are the file's own: they are checked against the chapter it says.
        if (*chapter != _fileChapter) {
            Error("the file says chapter " + std::to_string(*chapter) +
                  " but is the script of chapter " + std::to_string(_fileChapter));
        }
        _script.chapter = *chapter;
        _script.chapterLine = _line;
    }

    void SpeakerLine(std::string_view line) {
        const auto words = Words(line);
        if (words.size() < 2) return Error("expected 'speaker NAME thumbnail=N name=N position=N'");
        const std::string name(words[1]);
        // Catches a forgotten name: in 'speaker thumbnail=3' the second word would otherwise be
        // taken for the name and its value lost.
        if (ParseInt32(name) || name.find('=') != std::string::npos) {
            return Error("a speaker's name must be a word, not '" + name + "'");
        }
        // The first declaration stays in force; the second is neither stored nor read for values.
        if (_speakers.contains(name)) return Error("speaker '" + name + "' is declared twice");
        ScriptSpeaker speaker{name, 0, 0, 0, _line};
        for (std::size_t i = 2; i < words.size(); ++i) {
            // Reading stops at the first bad value: keys before it keep what they were given, and
            // those after it stay 0.
            const std::string why = SpeakerValue(words[i], speaker);
            if (!why.empty()) {
                Error(why);
                speaker.broken = true;
                break;
            }
        }
        // Declared even when a value is wrong, so that its nodes are not reported as well.
        _speakers.emplace(name, speaker);
        // The map took a copy just above, so the original can be moved into the list, which keeps
        // the speakers in file order for the result.
        _script.speakers.push_back(std::move(speaker));
    }

    // Reads one KEY=NUMBER of a speaker; the reason it cannot, or empty.
    static std::string SpeakerValue(std::string_view word, ScriptSpeaker& speaker) {
        const auto eq = word.find('=');
        const std::string_view key = word.substr(0, eq);
        // A word without '=' leaves the text empty, which does not parse, so 'thumbnail' alone
        // gets the KEY=NUMBER message.
        const std::string_view text = eq == std::string_view::npos ? "" : word.substr(eq + 1);
        const auto value = ParseInt32(text);
        // Asked before the test for a missing value, so that a number beyond the range is called
        // too large and not malformed.
        if (IsTooLarge(text)) return TooLargeMessage(text);
        if (!value) return "expected KEY=NUMBER, not '" + std::string(word) + "'";
        if (key == "thumbnail")
            speaker.thumbnail = *value;
        else if (key == "name")
            speaker.nameCode = *value;
        else if (key == "position" && *value < 0)
            return PositionRule(text);
        else if (key == "position")
            speaker.position = *value;
        else
            return "unknown speaker key '" + std::string(key) + "' (thumbnail, name, position)";
        return "";
    }

    // A header that cannot be read still opens a node, which takes the lines that follow.
    void BrokenNode(const std::string& message, std::int32_t id = 0) {
        // Must run while `_line` is still the header's, since both the message and the node take
        // it. The id stays 0 when it could not be read; otherwise it is kept so that the node
        // before can still lead here.
        Error(message);
        PendingNode pending;
        pending.broken = true;
        pending.script.line = _line;
        pending.script.node.num = id;
        _nodes.push_back(std::move(pending));
    }

    // Reads 'ID KIND [SPEAKER][: TEXT]'. Mistakes in the id, the number of words or the kind leave
    // no usable record and go through BrokenNode; a wrong speaker or text is reported, but the
    // node stays an ordinary one.
    void NodeHeader(std::string_view line) {
        const auto colon = line.find(':');
        const auto words = Words(line.substr(0, colon));
        const auto id = ParseInt32(words[0]);
        if (!id) {
            // The node is unknown, and so is whether a link to some id meant it.
            _script.idsComplete = false;
            return BrokenNode(IsTooLarge(words[0])
                                  ? "node id " + TooLargeMessage(words[0])
                                  : "'" + std::string(words[0]) + "' is not a node id");
        }
        // Integer division gives the chapter: 20000100 / 10000000 is 2, so the id is refused in
        // chapter 3. A refused id does not enter `_ids`.
        if (*id / ChapterSpan != _script.chapter || *id < 0) {
            return BrokenNode("node " + std::string(words[0]) + " is not an id of chapter " +
                                  std::to_string(_script.chapter),
                              *id);
        }
        // The id is registered before the word count and kind are checked, so a later mistake in
        // this header leaves it known as a link target. When an id comes twice, the first node
        // keeps it and the second is broken.
        if (!_ids.insert(*id).second)
            return BrokenNode("node " + std::to_string(*id) + " is written twice", *id);
        if (words.size() < 2 || words.size() > 3) {
            return BrokenNode("expected 'ID KIND [SPEAKER][: TEXT]'", *id);
        }
        const auto kind = Tag::Parse<NodeType>(Tag::NodeTypeNames, words[1]);
        if (!kind) return BrokenNode("unknown node kind '" + std::string(words[1]) + "'", *id);
        PendingNode pending;
        ScriptNode& node = pending.script;
        node.line = _line;
        node.node.num = *id;
        node.node.type = static_cast<std::int32_t>(*kind);
        // The default in force at this point is copied, so a 'default delay' line affects the
        // nodes below it and not those above. A 'delay' line under the node replaces the copy.
        node.node.delay = _defaultDelay;
        if (words.size() == 3) {
            // Speakers are looked up while reading, so a declaration has to stand above the nodes
            // that use it. Their values are copied into the node, where a later 'position' line
            // can replace the position.
            const auto speaker = _speakers.find(std::string(words[2]));
            if (speaker == _speakers.end()) {
                Error("unknown speaker '" + std::string(words[2]) +
                      "' (declare it with 'speaker')");
            } else {
                node.node.thumbnail = speaker->second.thumbnail;
                node.node.nameCode = speaker->second.nameCode;
                node.node.position = speaker->second.position;
            }
        }
        // The first ':' ends the header; further colons belong to the text.
        if (colon != std::string_view::npos) {
            auto text = Unescape(Trim(line.substr(colon + 1)));
            if (text)
                node.text = std::move(*text);
            else
                Error(BadChatEscape);
        }
        node.translatable = IsTextKind(node.node.type);
        node.answers = AnswerCount(node.node.type);
        if (node.translatable && node.text.find('\n') != std::string::npos) {
            Error("the chat drops line feeds from its texts; write a line break as ';'");
        }
        // FinishChoice appends the answers to this text, so words written here would end up in
        // front of the first answer.
        if (node.answers > 0 && !node.text.empty()) {
            Error("a choice's text comes from its 'answer' lines");
        }
        // For these kinds the text is the name of a resource and not words to show, so it has to
        // pass as an asset name.
        if (IsResourceKind(node.node.type) && !Platform::AssetDirectory::IsSafeName(node.text)) {
            Error("'" + node.text + "' is not a usable resource name");
        }
        _nodes.push_back(std::move(pending));
    }

    void DefaultDelay(std::string_view line) {
        const auto words = Words(line);
        const auto seconds =
            words.size() == 3 && words[1] == "delay" ? ParseSingle(words[2]) : std::nullopt;
        if (!seconds || *seconds < 0) return Error("expected 'default delay SECONDS'");
        _defaultDelay = *seconds;
    }

    // Belongs to the node even when written below an answer, as answers have no delay of their
    // own. If it is written more than once, the last value stays.
    void Delay(std::string_view line) {
        const auto words = Words(line);
        const auto seconds = words.size() == 2 ? ParseSingle(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0)
            return Error("expected 'delay SECONDS' with a number from 0 up");
        _nodes.back().script.node.delay = *seconds;
    }

    // Replaces the position taken from the speaker, for this node only.
    void Position(std::string_view line) {
        const auto words = Words(line);
        if (words.size() != 2) return Error("expected 'position N'");
        const auto value = ParseInt32(words[1]);
        if (IsTooLarge(words[1])) return Error(TooLargeMessage(words[1]));
        if (!value || *value < 0) return Error(PositionRule(words[1]));
        _nodes.back().script.node.position = *value;
    }

    // A position picks one of the node kind's cell variants, counted from 0, on a node and in
    // a speaker alike.
    static std::string PositionRule(std::string_view value) {
        return "a position is a number from 0 up, not '" + std::string(value) + "'";
    }

    // Reads 'next' and 'random' alike. Order matters: the first link is taken when a condition
    // holds, the second when it does not, so 'next 10000110 end' becomes {10000110, 0}. One bad
    // word discards the whole line.
    void Links(std::string_view line, bool random) {
        const auto words = Words(line);
        PendingNode& pending = _nodes.back();
        std::vector<std::uint32_t> links;
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (words[i] == "end") {
                links.push_back(0);
                continue;
            }
            const auto id = ParseInt32(words[i]);
            if (IsTooLarge(words[i])) return Error("a node id " + TooLargeMessage(words[i]));
            if (!id || *id <= 0)
                return Error("'" + std::string(words[i]) + "' is not a node id or 'end'");
            links.push_back(static_cast<std::uint32_t>(*id));
        }
        if (links.empty())
            return Error("'" + std::string(words[0]) + "' needs at least one node id");
        // Recorded before the checks below, so a link line refused there is still among the links
        // KeepBroken hands on for a broken node.
        for (std::uint32_t link : links) pending.writtenLinks.emplace_back(link, _line);
        // Once a node has an answer, link lines belong to the latest answer. Links written in a
        // choice before its first answer land on the node itself, and AnswerLine reports them.
        if (!pending.answers.empty()) {
            if (random) return Error("an answer cannot take a random link");
            Answer& answer = pending.answers.back();
            if (answer.links) return Error("a second 'next' for this answer");
            answer.links = std::move(links);
            answer.linksLine = _line;
            return;
        }
        if (pending.links) return Error("a second link line for this node");
        pending.script.node.selectIndexRandom = random;
        pending.links = std::move(links);
        pending.linksLine = _line;
    }

    void AnswerLine(std::string_view line) {
        PendingNode& pending = _nodes.back();
        // The answer is kept whatever is wrong with it, so that its own lines stay with it.
        Answer answer{{}, {}, std::nullopt, _line, 0};
        // The kind of a broken node may be unknown, so nothing can be said about whether it takes
        // answers.
        if (!pending.broken && pending.script.answers == 0)
            Error("'answer' on a node that is not a choice");
        else if (pending.links)
            Error("a choice takes its links from its answers");
        // Skips the six letters of 'answer'. The text may not contain '/', because FinishChoice
        // joins the answers with it: "Yes" and "No" become "Yes/No", and a slash inside one would
        // read as a further answer.
        auto text = Unescape(Trim(line.substr(6)));
        if (!text)
            Error(BadChatEscape);
        else if (text->empty())
            Error("expected 'answer TEXT'");
        else if (text->find('\n') != std::string::npos)
            Error("the chat drops line feeds from its texts; write a line break as ';'");
        else if (text->find('/') != std::string::npos)
            Error("an answer cannot contain '/'");
        else
            answer.text = std::move(*text);
        pending.answers.push_back(std::move(answer));
    }

    // Reads '[slotN] COMMAND [PARAMETER [VALUE]]'. The slot is built and its value checked before
    // it is stored anywhere, so a line with an error in it leaves the node as it was.
    void SlotLine(std::string_view line) {
        auto words = Words(line);
        int slotNumber = 0;
        if (words[0].starts_with("slot")) {
            const auto n = ParseInt32(words[0].substr(4));
            if (!n || *n < 1 || *n > 4) return Error("a slot number is slot1 to slot4");
            slotNumber = *n;
            // With the slot word removed, the command is `words[0]` whether or not a number was
            // written.
            words.erase(words.begin());
            if (words.empty()) return Error("expected a command after '" + std::string(line) + "'");
        }
        const auto command = Tag::Parse<Command>(Tag::CommandNames, words[0]);
        if (!command)
            return Error("unknown line '" + std::string(words[0]) +
                         "' (not a command or a node property)");
        Slot slot;
        slot.line = _line;
        slot.command = static_cast<std::int32_t>(*command);
        if (words.size() >= 2) {
            const auto parameter = Tag::Parse<Parameter>(Tag::ParameterNames, words[1]);
            if (!parameter) return Error("unknown parameter '" + std::string(words[1]) + "'");
            slot.parameter = static_cast<std::int32_t>(*parameter);
            // The value is the rest of the line, inner spaces included, and not just the next
            // word. The search starts at the parameter's own offset, so the same letters earlier
            // in the line, say within the command, are not matched. This relies on the words being
            // views into `line`.
            const auto at =
                line.find(words[1], static_cast<std::size_t>(words[1].data() - line.data()));
            slot.value = std::string(Trim(line.substr(at + words[1].size())));
        }
        const std::string why = CheckSlotValue(slot.command, slot.parameter, slot.value);
        if (!why.empty()) return Error(why);
        PendingNode& pending = _nodes.back();
        pending.script.slots.push_back(slot);  // what it names is checked wherever it goes
        if (!pending.answers.empty()) {
            if (slotNumber != 0)
                return Error("an answer's slots follow from its place; drop the slot number");
            pending.answers.back().slots.push_back(std::move(slot));
            return;
        }
        if (pending.script.answers > 0) return Error("a choice's commands belong to its answers");
        // Placing has to wait for FinishNode: a numbered command further down may claim the slot
        // that looks free now.
        if (slotNumber == 0) {
            pending.unplacedSlots.push_back(std::move(slot));
            return;
        }
        auto& target = pending.slots[static_cast<std::size_t>(slotNumber - 1)];
        if (target) return Error("slot" + std::to_string(slotNumber) + " is written twice");
        target = std::move(slot);
    }

    // Numbered commands are already in place, and the others fill the gaps in file order. With an
    // unnumbered A, then 'slot1 B', then an unnumbered C, the result is B, A, C and an empty
    // fourth slot.
    void FinishNode(PendingNode& pending, std::uint32_t following) {
        _line = pending.script.line;
        if (pending.script.answers > 0) return FinishChoice(pending, following);
        for (Slot& slot : pending.unplacedSlots) {
            auto free = std::find_if(pending.slots.begin(), pending.slots.end(),
                                     [](const auto& s) { return !s.has_value(); });
            // Every command beyond the fourth is reported on its own line and left out of the
            // record.
            if (free == pending.slots.end()) {
                _line = slot.line;
                Error("more than four command slots");
                continue;
            }
            *free = std::move(slot);
        }
        bool hasCondition = false;
        for (const auto& slot : pending.slots)
            hasCondition = hasCondition || (slot && IsCondition(slot->command));
        ChatData& node = pending.script.node;
        // Without a link line the node gets one link, to its successor. `linkLines` is made the
        // same length, holding 0 where the link was not written.
        node.nextIndices = pending.links.value_or(std::vector<std::uint32_t>{following});
        pending.script.linkLines.assign(node.nextIndices.size(),
                                        pending.links ? pending.linksLine : 0);
        _line = pending.links ? pending.linksLine : pending.script.line;
        if (node.selectIndexRandom && hasCondition)
            Warning("a random node never tests its conditions");
        // A condition chooses between the two links, so the single one that follows from the file
        // is not enough either: such a node must write both.
        if (!node.selectIndexRandom && hasCondition && node.nextIndices.size() < 2) {
            Error("a node with a condition needs two links: 'next WHEN-TRUE WHEN-FALSE'");
        }
        if (!node.selectIndexRandom && node.nextIndices.size() > 2) {
            Error("a plain node uses at most two links; write 'random' for a random pick");
        }
        SetSlots(pending.script, pending.slots);
    }

    // Lays the answers out in the record's four slots. With two answers each has two slots, so the
    // second answer starts at index 2; with three or four answers each has the one slot at its own
    // index.
    void FinishChoice(PendingNode& pending, std::uint32_t following) {
        ScriptNode& script = pending.script;
        const int count = script.answers;
        const std::string kind(Tag::Name(Tag::NodeTypeNames, script.node.type));
        // A wrong number of answers is reported, but the work goes on with those that fit; surplus
        // answers are not looked at further.
        if (static_cast<int>(pending.answers.size()) != count) {
            Error(kind + " needs " + std::to_string(count) + " answers, not " +
                  std::to_string(pending.answers.size()));
        }
        std::array<std::optional<Slot>, 4> slots;
        const std::size_t slotsPerAnswer = count == 2 ? 2 : 1;
        // The answers there are are still checked, each in its place.
        const std::size_t present =
            std::min(pending.answers.size(), static_cast<std::size_t>(count));
        for (std::size_t a = 0; a < present; ++a) {
            Answer& answer = pending.answers[a];
            _line = answer.line;
            script.answerLines.push_back(answer.line);
            if (a > 0) script.text += "/";
            script.text += answer.text;
            // Surplus commands are cut before placing. A third command of the first of two answers
            // would otherwise get index 0 * 2 + 2 = 2, which is the second answer's first slot.
            if (answer.slots.size() > slotsPerAnswer) {
                _line = answer.slots[slotsPerAnswer].line;
                Error("an answer of " + kind + " has at most " + std::to_string(slotsPerAnswer) +
                      " command slot(s)");
                answer.slots.resize(slotsPerAnswer);
            }
            bool hasCondition = false;
            for (std::size_t s = 0; s < answer.slots.size(); ++s) {
                hasCondition = hasCondition || IsCondition(answer.slots[s].command);
                slots[a * slotsPerAnswer + s] = std::move(answer.slots[s]);
            }
            AddAnswerLinks(script, answer, count, hasCondition, following);
        }
        SetSlots(script, slots);
    }

    // An answer's links in its place: two with two answers (a second copied from the first
    // when it names one), one with three or four.
    void AddAnswerLinks(ScriptNode& script, const Answer& answer, int count, bool hasCondition,
                        std::uint32_t following) {
        std::vector<std::uint32_t> own =
            answer.links.value_or(std::vector<std::uint32_t>{following});
        std::vector<int> lines(own.size(), answer.links ? answer.linksLine : 0);
        _line = answer.links ? answer.linksLine : answer.line;
        const std::size_t places = count == 2 ? 2 : 1;
        if (count == 2) {
            if (own.size() > 2)
                Error("an answer has at most two links: 'next WHEN-TRUE WHEN-FALSE'");
            if (own.size() == 1 && hasCondition)
                Error("an answer with a condition needs two links: 'next WHEN-TRUE WHEN-FALSE'");
            // The second link is the first's value, copied before the vector may grow (g++ 12
            // at -O3 takes pushing an element of the vector itself for a read out of bounds).
            if (own.size() == 1) own.assign(2, std::uint32_t{own.front()});
        } else {
            if (hasCondition)
                Warning("conditions of three- and four-answer choices are never tested");
            if (own.size() != 1) Error("an answer of a three- or four-answer choice has one link");
        }
        // Each answer must add exactly `places` links, even after an error, because a link's
        // answer is known only by its position. One link too many would shift those of every later
        // answer.
        own.resize(places);
        lines.resize(places, 0);
        script.node.nextIndices.insert(script.node.nextIndices.end(), own.begin(), own.end());
        script.linkLines.insert(script.linkLines.end(), lines.begin(), lines.end());
    }

    // Copies the placed commands into the record's numbered fields and notes their lines, 0 for an
    // empty slot. An empty slot leaves its fields as they were.
    static void SetSlots(ScriptNode& script, std::array<std::optional<Slot>, 4>& slots) {
        auto set = [](const std::optional<Slot>& slot, std::int32_t& command,
                      std::int32_t& parameter, std::string& value) {
            if (!slot) return;
            command = slot->command;
            parameter = slot->parameter;
            value = slot->value;
        };
        for (std::size_t i = 0; i < slots.size(); ++i)
            script.slotLines[i] = slots[i] ? slots[i]->line : 0;
        ChatData& node = script.node;
        set(slots[0], node.command1, node.param1, node.value1);
        set(slots[1], node.command2, node.param2, node.value2);
        set(slots[2], node.command3, node.param3, node.value3);
        set(slots[3], node.command4, node.param4, node.value4);
    }

    Diagnostics& _diagnostics;
    ChapterScript _script;
    // The last element is the node being read. Nothing leaves this list before Finish.
    std::vector<PendingNode> _nodes;
    // Speakers by name, for lookup from node headers; `_script.speakers` holds the same
    // declarations in file order.
    std::map<std::string, ScriptSpeaker> _speakers;
    // Ids from headers that lie in the chapter, whether or not the rest of the header was right.
    // They serve to find duplicates and usable successors.
    std::set<std::int32_t> _ids;
    float _defaultDelay = 0.0f;
    // The line that Error and Warning report. While reading it is the current line; the finishing
    // methods have to set it back to the node, answer, link or slot they are checking.
    int _line = 0;
    int _fileChapter;
    bool _chapterReported = false;
};

}  // namespace

ChapterScript ParseChatScript(std::string_view text, std::string file, int fileChapter,
                              Diagnostics& diagnostics) {
    // The diagnostics may already hold errors when this starts, so completeness is judged by
    // whether the count grows here. Warnings do not count against it.
    const std::size_t errorsBefore = diagnostics.Errors().size();
    ScriptParser parser(std::move(file), fileChapter, diagnostics);
    ForEachLine(text, [&](int number, std::string_view line) { parser.Line(number, line); });
    ChapterScript script = parser.Finish();
    script.complete = diagnostics.Errors().size() == errorsBefore;
    return script;
}

}  // namespace TableCompiler
