#include "tablec/ChatScript.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "platform/core/AssetDirectory.h"
#include "tablec/Text.h"
#include "tables/TagManager.h"

namespace TableCompiler {
namespace {

using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;
using Command = Tag::Command;
using Parameter = Tag::Parameter;

constexpr std::int32_t ChapterSpan = 10'000'000;

struct Slot {
    std::int32_t command = 0;
    std::int32_t parameter = 0;
    std::string value;
    int line = 0;
};

struct Answer {
    std::string text;
    std::vector<Slot> slots;
    std::optional<std::vector<std::uint32_t>> links;
    int line = 0;
};

struct Speaker {
    std::int32_t thumbnail = 0;
    std::int32_t nameCode = 0;
    std::int32_t position = 0;
};

struct PendingNode {
    ScriptNode script;
    std::array<std::optional<Slot>, 4> slots;
    std::vector<Slot> unplacedSlots;  // written without a slot number: the next free ones
    std::optional<std::vector<std::uint32_t>> links;
    int linksLine = 0;
    std::vector<Answer> answers;
};

bool IsCondition(std::int32_t command) {
    const auto c = static_cast<Command>(command);
    return c == Command::Contains || c == Command::Is || c == Command::Bigger ||
           c == Command::BiggerOrEqual || c == Command::Less || c == Command::LessOrEqual;
}

bool IsPair(std::string_view value) {
    const auto parts = Split(value, ',');
    return parts.size() == 2 && ParseInt32(Trim(parts[0])) && ParseInt32(Trim(parts[1]));
}

bool IsInteger(std::string_view value) {
    return ParseInt32(Trim(value)).has_value();
}

class ScriptParser {
public:
    ScriptParser(std::string file, Diagnostics& diagnostics) : _diagnostics(diagnostics) {
        _script.file = std::move(file);
    }

    void Line(int number, std::string_view raw) {
        _line = number;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') return;
        if (!IsValidUtf8(line)) return Error("the line is not valid UTF-8");
        const auto words = Words(line.substr(0, line.find(':')));
        const std::string_view first = words.empty() ? line : words[0];
        if (first == "chapter") return Chapter(line);
        if (_script.chapter == 0) return Error("the script must start with 'chapter N'");
        if (first == "speaker") return SpeakerLine(line);
        if (first == "default") return DefaultDelay(line);
        if (ParseInt32(first)) return NodeHeader(line);
        if (_nodes.empty()) return Error("'" + std::string(first) + "' before the first node");
        if (first == "delay") return Delay(line);
        if (first == "position") return Position(line);
        if (first == "next") return Links(line, false);
        if (first == "random") return Links(line, true);
        if (first == "answer") return AnswerLine(line);
        return SlotLine(line);
    }

    std::optional<ChapterScript> Finish() {
        if (_script.chapter == 0) {
            Error("the script must start with 'chapter N'");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            const std::uint32_t following =
                i + 1 < _nodes.size() ? static_cast<std::uint32_t>(_nodes[i + 1].script.node.num)
                                      : 0;
            FinishNode(_nodes[i], following);
            _script.nodes.push_back(std::move(_nodes[i].script));
        }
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

    void Chapter(std::string_view line) {
        const auto words = Words(line);
        const auto chapter = words.size() == 2 ? ParseInt32(words[1]) : std::nullopt;
        if (!chapter || *chapter < 1 || *chapter > 7)
            return Error("expected 'chapter N' with N from 1 to 7");
        if (_script.chapter != 0) return Error("a second 'chapter' line");
        _script.chapter = *chapter;
        _script.chapterLine = _line;
    }

    void SpeakerLine(std::string_view line) {
        const auto words = Words(line);
        if (words.size() < 2) return Error("expected 'speaker NAME thumbnail=N name=N position=N'");
        const std::string name(words[1]);
        if (ParseInt32(name) || name.find('=') != std::string::npos) {
            return Error("a speaker's name must be a word, not '" + name + "'");
        }
        if (_speakers.contains(name)) return Error("speaker '" + name + "' is declared twice");
        Speaker speaker;
        for (std::size_t i = 2; i < words.size(); ++i) {
            const auto eq = words[i].find('=');
            const std::string_view key = words[i].substr(0, eq);
            const auto value =
                eq == std::string_view::npos ? std::nullopt : ParseInt32(words[i].substr(eq + 1));
            if (!value) return Error("expected KEY=NUMBER, not '" + std::string(words[i]) + "'");
            if (key == "thumbnail")
                speaker.thumbnail = *value;
            else if (key == "name")
                speaker.nameCode = *value;
            else if (key == "position")
                speaker.position = *value;
            else
                return Error("unknown speaker key '" + std::string(key) +
                             "' (thumbnail, name, position)");
        }
        _speakers.emplace(name, speaker);
    }

    void NodeHeader(std::string_view line) {
        const auto colon = line.find(':');
        const auto words = Words(line.substr(0, colon));
        const auto id = ParseInt32(words[0]);
        if (*id / ChapterSpan != _script.chapter || *id < 0) {
            return Error("node " + std::string(words[0]) + " is not an id of chapter " +
                         std::to_string(_script.chapter));
        }
        if (!_ids.insert(*id).second)
            return Error("node " + std::to_string(*id) + " is written twice");
        if (words.size() < 2 || words.size() > 3) {
            return Error("expected 'ID KIND [SPEAKER][: TEXT]'");
        }
        const auto kind = Tag::Parse<NodeType>(Tag::NodeTypeNames, words[1]);
        if (!kind) return Error("unknown node kind '" + std::string(words[1]) + "'");
        PendingNode pending;
        ScriptNode& node = pending.script;
        node.line = _line;
        node.node.num = *id;
        node.node.type = static_cast<std::int32_t>(*kind);
        node.node.delay = _defaultDelay;
        if (words.size() == 3) {
            const auto speaker = _speakers.find(std::string(words[2]));
            if (speaker == _speakers.end()) {
                return Error("unknown speaker '" + std::string(words[2]) +
                             "' (declare it with 'speaker')");
            }
            node.node.thumbnail = speaker->second.thumbnail;
            node.node.nameCode = speaker->second.nameCode;
            node.node.position = speaker->second.position;
        }
        if (colon != std::string_view::npos) {
            auto text = Unescape(Trim(line.substr(colon + 1)));
            if (!text) return Error("bad escape in the text (use \\n, \\t or \\\\)");
            node.text = std::move(*text);
        }
        node.translatable = IsTextKind(node.node.type);
        node.answers = AnswerCount(node.node.type);
        if (node.translatable && node.text.find('\n') != std::string::npos) {
            Error("the chat drops line feeds from its texts; write a line break as ';'");
        }
        if (node.answers > 0 && !node.text.empty()) {
            Error("a choice's text comes from its 'answer' lines");
        }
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

    void Delay(std::string_view line) {
        const auto words = Words(line);
        const auto seconds = words.size() == 2 ? ParseSingle(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0)
            return Error("expected 'delay SECONDS' with a number from 0 up");
        _nodes.back().script.node.delay = *seconds;
    }

    void Position(std::string_view line) {
        const auto words = Words(line);
        const auto value = words.size() == 2 ? ParseInt32(words[1]) : std::nullopt;
        if (!value || *value < 0) return Error("expected 'position N'");
        _nodes.back().script.node.position = *value;
    }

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
            if (!id || *id <= 0)
                return Error("'" + std::string(words[i]) + "' is not a node id or 'end'");
            links.push_back(static_cast<std::uint32_t>(*id));
        }
        if (links.empty())
            return Error("'" + std::string(words[0]) + "' needs at least one node id");
        if (!pending.answers.empty()) {
            if (random) return Error("an answer cannot take a random link");
            Answer& answer = pending.answers.back();
            if (answer.links) return Error("a second 'next' for this answer");
            answer.links = std::move(links);
            return;
        }
        if (pending.links) return Error("a second link line for this node");
        pending.script.node.selectIndexRandom = random;
        pending.links = std::move(links);
        pending.linksLine = _line;
    }

    void AnswerLine(std::string_view line) {
        PendingNode& pending = _nodes.back();
        if (pending.script.answers == 0) return Error("'answer' on a node that is not a choice");
        if (pending.links) return Error("a choice takes its links from its answers");
        auto text = Unescape(Trim(line.substr(6)));
        if (!text || text->empty()) return Error("expected 'answer TEXT'");
        if (text->find('\n') != std::string::npos) {
            return Error("the chat drops line feeds from its texts; write a line break as ';'");
        }
        if (text->find('/') != std::string::npos) return Error("an answer cannot contain '/'");
        pending.answers.push_back({std::move(*text), {}, std::nullopt, _line});
    }

    void SlotLine(std::string_view line) {
        auto words = Words(line);
        int slotNumber = 0;
        if (words[0].starts_with("slot")) {
            const auto n = ParseInt32(words[0].substr(4));
            if (!n || *n < 1 || *n > 4) return Error("a slot number is slot1 to slot4");
            slotNumber = *n;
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
            const auto at =
                line.find(words[1], static_cast<std::size_t>(words[1].data() - line.data()));
            slot.value = std::string(Trim(line.substr(at + words[1].size())));
        }
        const std::string why = CheckSlotValue(slot.command, slot.parameter, slot.value);
        if (!why.empty()) return Error(why);
        PendingNode& pending = _nodes.back();
        if (!pending.answers.empty()) {
            if (slotNumber != 0)
                return Error("an answer's slots follow from its place; drop the slot number");
            pending.answers.back().slots.push_back(std::move(slot));
            return;
        }
        if (pending.script.answers > 0) return Error("a choice's commands belong to its answers");
        if (slotNumber == 0) {
            pending.unplacedSlots.push_back(std::move(slot));
            return;
        }
        auto& target = pending.slots[static_cast<std::size_t>(slotNumber - 1)];
        if (target) return Error("slot" + std::to_string(slotNumber) + " is written twice");
        target = std::move(slot);
    }

    void FinishNode(PendingNode& pending, std::uint32_t following) {
        _line = pending.script.line;
        if (pending.script.answers > 0) return FinishChoice(pending, following);
        for (Slot& slot : pending.unplacedSlots) {
            auto free = std::find_if(pending.slots.begin(), pending.slots.end(),
                                     [](const auto& s) { return !s.has_value(); });
            if (free == pending.slots.end()) {
                _line = slot.line;
                return Error("more than four command slots");
            }
            *free = std::move(slot);
        }
        bool hasCondition = false;
        for (const auto& slot : pending.slots)
            hasCondition = hasCondition || (slot && IsCondition(slot->command));
        ChatData& node = pending.script.node;
        node.nextIndices = pending.links.value_or(std::vector<std::uint32_t>{following});
        if (pending.links) _line = pending.linksLine;
        if (node.selectIndexRandom && hasCondition)
            Warning("a random node never tests its conditions");
        if (!node.selectIndexRandom && hasCondition && node.nextIndices.size() < 2) {
            Error("a node with a condition needs two links: 'next WHEN-TRUE WHEN-FALSE'");
        }
        if (!node.selectIndexRandom && node.nextIndices.size() > 2) {
            Error("a plain node uses at most two links; write 'random' for a random pick");
        }
        SetSlots(pending.script, pending.slots);
    }

    void FinishChoice(PendingNode& pending, std::uint32_t following) {
        ScriptNode& script = pending.script;
        const int count = script.answers;
        if (static_cast<int>(pending.answers.size()) != count) {
            return Error(std::string(Tag::Name(Tag::NodeTypeNames, script.node.type)) + " needs " +
                         std::to_string(count) + " answers, not " +
                         std::to_string(pending.answers.size()));
        }
        std::array<std::optional<Slot>, 4> slots;
        std::vector<std::uint32_t> links;
        const std::size_t slotsPerAnswer = count == 2 ? 2 : 1;
        for (int a = 0; a < count; ++a) {
            Answer& answer = pending.answers[static_cast<std::size_t>(a)];
            _line = answer.line;
            if (a > 0) script.text += "/";
            script.text += answer.text;
            if (answer.slots.size() > slotsPerAnswer) {
                Error("an answer of " +
                      std::string(Tag::Name(Tag::NodeTypeNames, script.node.type)) +
                      " has at most " + std::to_string(slotsPerAnswer) + " command slot(s)");
                continue;
            }
            bool hasCondition = false;
            for (std::size_t s = 0; s < answer.slots.size(); ++s) {
                hasCondition = hasCondition || IsCondition(answer.slots[s].command);
                slots[static_cast<std::size_t>(a) * slotsPerAnswer + s] =
                    std::move(answer.slots[s]);
            }
            std::vector<std::uint32_t> own =
                answer.links.value_or(std::vector<std::uint32_t>{following});
            if (count == 2) {
                if (own.size() > 2)
                    Error("an answer has at most two links: 'next WHEN-TRUE WHEN-FALSE'");
                if (own.size() == 1 && hasCondition) {
                    Error(
                        "an answer with a condition needs two links: 'next WHEN-TRUE WHEN-FALSE'");
                }
                if (own.size() == 1) own.push_back(own[0]);
                own.resize(2);
            } else {
                if (hasCondition)
                    Warning("conditions of three- and four-answer choices are never tested");
                if (own.size() != 1)
                    Error("an answer of a three- or four-answer choice has one link");
                own.resize(1);
            }
            links.insert(links.end(), own.begin(), own.end());
        }
        script.node.nextIndices = std::move(links);
        SetSlots(script, slots);
    }

    static void SetSlots(ScriptNode& script, std::array<std::optional<Slot>, 4>& slots) {
        auto set = [](const std::optional<Slot>& slot, std::int32_t& command,
                      std::int32_t& parameter, std::string& value) {
            if (!slot) return;
            command = slot->command;
            parameter = slot->parameter;
            value = slot->value;
        };
        ChatData& node = script.node;
        set(slots[0], node.command1, node.param1, node.value1);
        set(slots[1], node.command2, node.param2, node.value2);
        set(slots[2], node.command3, node.param3, node.value3);
        set(slots[3], node.command4, node.param4, node.value4);
        for (std::size_t s = 0; s < slots.size(); ++s)
            script.slotLines[s] = slots[s] ? slots[s]->line : 0;
    }

    Diagnostics& _diagnostics;
    ChapterScript _script;
    std::vector<PendingNode> _nodes;
    std::map<std::string, Speaker> _speakers;
    std::set<std::int32_t> _ids;
    float _defaultDelay = 0.0f;
    int _line = 0;
};

}  // namespace

bool IsTextKind(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::NormalDialog:
        case NodeType::Monolog:
        case NodeType::Select:
        case NodeType::SystemMessage:
        case NodeType::Stat:
        case NodeType::NomalDialog_Focused:
        case NodeType::SystemMessage2:
        case NodeType::Select3:
        case NodeType::Select4:
            return true;
        default:
            return false;
    }
}

bool IsResourceKind(std::int32_t type) {
    const auto kind = static_cast<NodeType>(type);
    return kind == NodeType::Animation || kind == NodeType::Image || kind == NodeType::Artifact ||
           kind == NodeType::Image_ForcePopup;
}

int AnswerCount(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::Select:
            return 2;
        case NodeType::Select3:
            return 3;
        case NodeType::Select4:
            return 4;
        default:
            return 0;
    }
}

std::string CheckSlotValue(std::int32_t command, std::int32_t parameter, std::string_view value) {
    const auto c = static_cast<Command>(command);
    const auto p = static_cast<Parameter>(parameter);
    const std::string shown = "'" + std::string(value) + "'";
    switch (c) {
        case Command::Contains:
        case Command::Unlock:
        case Command::Show:
        case Command::Transite:
            return IsInteger(value) ? "" : "expected a number, not " + shown;
        case Command::Is:
        case Command::Bigger:
        case Command::BiggerOrEqual:
        case Command::Less:
        case Command::LessOrEqual:
            return IsPair(value) ? "" : "expected two numbers 'A,B', not " + shown;
        case Command::Set:
        case Command::Add:
        case Command::Sub:
            if (p == Parameter::Character)
                return IsPair(value) ? "" : "expected 'CHARACTER,AMOUNT', not " + shown;
            if (p == Parameter::Event) {
                return value.empty() || IsInteger(value)
                           ? ""
                           : "expected an event number or nothing, not " + shown;
            }
            if (c == Command::Set && p == Parameter::Route)
                return IsInteger(value) ? "" : "expected a route number, not " + shown;
            if (c == Command::Set && p == Parameter::Background) {
                return Platform::AssetDirectory::IsSafeName(value)
                           ? ""
                           : "expected a picture name, not " + shown;
            }
            return "";
        case Command::Play:
            if (p == Parameter::BGM || p == Parameter::EFM) {
                return Platform::AssetDirectory::IsSafeName(value)
                           ? ""
                           : "expected a sound name, not " + shown;
            }
            return "";
        default:
            return "";
    }
}

std::optional<ChapterScript> ParseChatScript(std::string_view text, std::string file,
                                             Diagnostics& diagnostics) {
    const std::size_t errorsBefore = diagnostics.Errors().size();
    ScriptParser parser(std::move(file), diagnostics);
    ForEachLine(text, [&](int number, std::string_view line) { parser.Line(number, line); });
    auto script = parser.Finish();
    if (diagnostics.Errors().size() != errorsBefore) return std::nullopt;
    return script;
}

}  // namespace TableCompiler
