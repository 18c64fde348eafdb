#include "tablec/ReferenceCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/AssetDirectory.h"
#include "tablec/ReferenceRules.h"
#include "tablec/Text.h"

namespace TableCompiler {
namespace {

using Tag = TagManager::Table::Tag;
using Kind = ResourceNames::Kind;
using Numbers = std::map<std::string, std::int32_t, std::less<>>;

constexpr std::int32_t ChapterSpan = 10'000'000;

bool IsSafe(std::string_view name) {
    return Platform::AssetDirectory::IsSafeName(name);
}

// An atlas with the record's numbers put in: "Images/History{spriteGroup}" -> "Images/History1";
// nullopt when a number it needs did not parse (that is reported on its own).
std::optional<std::string> FillAtlas(std::string_view pattern, const Numbers& numbers) {
    std::string atlas;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const auto close = pattern.find('}', i);
        if (pattern[i] != '{' || close == std::string_view::npos) {
            atlas += pattern[i];
            continue;
        }
        const auto it = numbers.find(pattern.substr(i + 1, close - i - 1));
        if (it == numbers.end()) return std::nullopt;
        atlas += std::to_string(it->second);
        i = close;
    }
    return atlas;
}

// What exists, by the kind of thing a reference names.
class Known {
public:
    explicit Known(const Sources& sources)
        : _sources(sources), _uiFile(sources.Shown(UiStringsFile)) {
        for (int chapter = 1; chapter <= Tables::ChapterCount; ++chapter)
            _chaptersUnknown.insert(chapter);
        for (const auto& chapter : sources.chapters) _chaptersUnknown.erase(chapter.chapter);
        for (const auto& chapter : sources.chapters) {
            _nodes.insert(chapter.ids.begin(), chapter.ids.end());
            if (!chapter.idsComplete) _chaptersUnknown.insert(chapter.chapter);
        }
        for (const auto& s : sources.uiStrings.records) _ui.insert(s.num);
        const auto& sourceList = sources.catalogues.Of<SourceList>();
        for (std::size_t i = 0; i < sourceList.records.size(); ++i) {
            const SourceList& s = sourceList.records[i];
            // A name that did not parse is not there to be checked where it is used.
            _sourceList.emplace(s.Num, sourceList.HasValue(i, "Image") ? s.Image : "");
        }
        sources.catalogues.ForEach([&](const auto& catalogue) {
            Numbered& into = _records[std::string(catalogue.Name())];
            into.complete = catalogue.complete;
            for (const auto& record : catalogue.records) into.numbers.insert(record.NUM());
        });
    }

    // Why `number` names nothing that `target` needs, or empty when it names something or
    // when what it would name could not be read (that error is reported on its own).
    std::string NumberProblem(Target target, std::int32_t number, std::string_view in) const {
        switch (target) {
            case Target::UiString:
                return _ui.contains(number) || !_sources.uiStrings.complete
                           ? ""
                           : "is not a UI string (" + _uiFile + ")";
            case Target::ChatNode:
                return _nodes.contains(number) || _chaptersUnknown.contains(number / ChapterSpan)
                           ? ""
                           : "is not a chat node";
            case Target::Chapter:
                return number >= 1 && number <= Tables::ChapterCount
                           ? ""
                           : "is not a chapter (1 to " + std::to_string(Tables::ChapterCount) + ")";
            case Target::Record:
                return RecordProblem(in, number);
            case Target::SourceList:
                return SourceProblem(number, in);
            case Target::TransitionPreset:
                return PresetProblem(number);
            default:
                return "";
        }
    }

    // Why `name` names nothing that `target` needs, or empty when it names something.
    std::string NameProblem(Target target, std::string_view name, std::string_view in) const {
        if (name.empty()) return "is empty";
        if (!IsSafe(name)) return "is not a usable resource name";
        switch (target) {
            case Target::Picture:
                return PictureProblem(in, name);
            case Target::Sound:
                return ResourceProblem(Kind::Sound, "Sounds/" + std::string(name), "a sound");
            case Target::Clip:
                return ResourceProblem(Kind::Clip, "Animations/" + std::string(name),
                                       "an animation clip");
            default:
                return "";
        }
    }

private:
    struct Numbered {
        std::set<std::int32_t> numbers;
        bool complete = true;
    };

    std::string RecordProblem(std::string_view catalogue, std::int32_t number) const {
        const auto it = _records.find(catalogue);
        if (it == _records.end() || !it->second.complete || it->second.numbers.contains(number))
            return "";
        return "is not in " + std::string(catalogue) + ".tsv";
    }

    std::string ResourceProblem(Kind kind, const std::string& name, const std::string& what) const {
        if (_sources.resources.Has(kind, name)) return "";
        return "is not " + what + " (add " + ResourceNames::Suggested(kind, name) + ")";
    }

    std::string PictureProblem(std::string_view atlas, std::string_view name) const {
        const std::string resource = std::string(atlas) + "/" + std::string(name);
        if (_sources.resources.Has(Kind::Picture, resource)) return "";
        return "is not a picture in " + std::string(atlas) + " (add " +
               ResourceNames::Suggested(Kind::Picture, resource) + ")";
    }

    std::string SourceProblem(std::int32_t number, std::string_view atlas) const {
        const auto it = _sourceList.find(number);
        if (it == _sourceList.end())
            return _sources.catalogues.Of<SourceList>().complete ? "is not in SourceList.tsv" : "";
        // An unusable name is reported on its own SourceList row.
        if (atlas.empty() || !IsSafe(it->second)) return "";
        const std::string problem = NameProblem(Target::Picture, it->second, atlas);
        return problem.empty() ? "" : "(SourceList '" + it->second + "') " + problem;
    }

    std::string PresetProblem(std::int32_t number) const {
        if (!_sources.transitionPresetsKnown) return "";
        const int count = _sources.transitionPresets;
        if (number >= 0 && number < count) return "";
        const std::string file = _sources.Shown(TransitionPresetsFile);
        if (count == 0) return "is not a transition preset (there is no " + file + ")";
        return "is not a transition preset (" + file + " has " + std::to_string(count) +
               ", numbered from 0)";
    }

    const Sources& _sources;
    std::string _uiFile;
    std::set<std::int32_t> _nodes, _ui;
    // Chapters whose script could not be read, or not all of its ids: a chat id of theirs
    // that is not found may well exist.
    std::set<int> _chaptersUnknown;
    std::map<std::int32_t, std::string> _sourceList;
    std::map<std::string, Numbered, std::less<>> _records;  // by catalogue
};

// The line to report a field's value at (its index for array fields); 0 leaves it unchecked.
using LineOf = std::function<int(std::string_view field, std::size_t index)>;

// The numbers of a record by field name, for atlases that depend on them; a field whose value
// did not parse (no line to report it at) gives none.
struct NumberCollector {
    const LineOf& lineOf;
    Numbers numbers;
    void operator()(std::string_view field, const std::int32_t& value) {
        if (lineOf(field, 0) > 0) numbers.emplace(std::string(field), value);
    }
    template <class T>
    void operator()(std::string_view, const T&) {}
};

// Checks one record's fields against the references its kind has, through its field list.
class FieldChecker {
public:
    FieldChecker(const Known& known, Diagnostics& diagnostics, std::string_view record,
                 std::string file, std::string label, LineOf lineOf, Numbers numbers)
        : _known(known),
          _diagnostics(diagnostics),
          _record(record),
          _file(std::move(file)),
          _label(std::move(label)),
          _lineOf(std::move(lineOf)),
          _numbers(std::move(numbers)) {}

    void operator()(std::string_view field, const std::int32_t& value) { Check(field, 0, value); }
    void operator()(std::string_view field, const std::vector<std::int32_t>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) Check(field, i, values[i]);
    }
    void operator()(std::string_view field, const std::vector<std::uint32_t>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            Check(field, i, static_cast<std::int32_t>(values[i]));
    }
    void operator()(std::string_view field, const std::string& name) {
        const FieldReference* rule = RuleFor(field);
        if (!rule || (rule->optional && name.empty())) return;
        const auto in = FillAtlas(rule->in, _numbers);
        if (!in) return;
        Report(*rule, field, 0, "'" + name + "'", _known.NameProblem(rule->target, name, *in));
    }
    template <class T>
    void operator()(std::string_view, const T&) {}

private:
    const FieldReference* RuleFor(std::string_view field) const {
        const auto rules = FieldReferences();
        const auto it = std::find_if(rules.begin(), rules.end(), [&](const FieldReference& r) {
            return r.record == _record && r.field == field;
        });
        return it == rules.end() ? nullptr : &*it;
    }

    void Check(std::string_view field, std::size_t index, std::int32_t value) {
        const FieldReference* rule = RuleFor(field);
        if (!rule || (rule->optional && value == 0)) return;
        const auto in = FillAtlas(rule->in, _numbers);
        if (!in) return;
        Report(*rule, field, index, std::to_string(value),
               _known.NumberProblem(rule->target, value, *in));
    }

    void Report(const FieldReference& rule, std::string_view field, std::size_t index,
                const std::string& value, const std::string& problem) {
        if (problem.empty()) return;
        const int line = _lineOf(field, index);
        if (line <= 0) return;
        const std::string_view role = rule.role.empty() ? rule.field : rule.role;
        _diagnostics.Error(_file, line,
                           _label + ": " + std::string(role) + " " + value + " " + problem);
    }

    const Known& _known;
    Diagnostics& _diagnostics;
    std::string_view _record;
    std::string _file;
    std::string _label;
    LineOf _lineOf;
    Numbers _numbers;
};

// Checks a record, named in messages by `label` ("ending 5001"), at the lines `lineOf` gives.
template <class R>
void CheckRecord(const R& record, const Known& known, Diagnostics& diagnostics,
                 const std::string& file, const std::string& label, LineOf lineOf) {
    NumberCollector numbers{lineOf, {}};
    R::Fields(record, numbers);
    FieldChecker checker(known, diagnostics, RecordNameOf<R>(), file, label, std::move(lineOf),
                         std::move(numbers.numbers));
    R::Fields(record, checker);
}

template <class R>
std::string LabelOf(const R& record) {
    return std::string(RecordLabel(RecordNameOf<R>())) + " " + std::to_string(record.NUM());
}

// A catalogue record is reported on its row, except for the fields whose value did not parse.
template <class R>
void CheckCatalogue(const Catalogue<R>& catalogue, const Known& known, Diagnostics& diagnostics) {
    for (std::size_t i = 0; i < catalogue.records.size(); ++i) {
        CheckRecord(catalogue.records[i], known, diagnostics, catalogue.file,
                    LabelOf(catalogue.records[i]), [&, i](std::string_view field, std::size_t) {
                        return catalogue.HasValue(i, field) ? catalogue.lines[i] : 0;
                    });
    }
}

// A node's links are reported on their 'next' lines; its speaker's values where the speaker
// is declared, once.
void CheckNode(const ScriptNode& n, const Known& known, Diagnostics& diagnostics,
               const std::string& file) {
    CheckRecord(n.node, known, diagnostics, file, LabelOf(n.node),
                [&](std::string_view field, std::size_t index) {
                    if (field == "nextIndices")
                        return index < n.linkLines.size() ? n.linkLines[index] : 0;
                    if (field == "thumbnail" || field == "nameCode") return 0;
                    return n.line;
                });
}

void CheckSpeaker(const ScriptSpeaker& speaker, const Known& known, Diagnostics& diagnostics,
                  const std::string& file) {
    if (speaker.broken) return;
    ChatData as;  // the fields a speaker gives its nodes
    as.thumbnail = speaker.thumbnail;
    as.nameCode = speaker.nameCode;
    as.position = speaker.position;
    CheckRecord(as, known, diagnostics, file, "speaker " + speaker.name,
                [&](std::string_view field, std::size_t) {
                    return field == "thumbnail" || field == "nameCode" ? speaker.line : 0;
                });
}

bool Matches(const SlotReference& rule, const ScriptSlot& slot) {
    const auto command = static_cast<Tag::Command>(slot.command);
    const auto parameter = static_cast<Tag::Parameter>(slot.parameter);
    return std::find(rule.commands.begin(), rule.commands.end(), command) != rule.commands.end() &&
           std::find(rule.parameters.begin(), rule.parameters.end(), parameter) !=
               rule.parameters.end();
}

bool IsName(Target target) {
    return target == Target::Picture || target == Target::Sound || target == Target::Clip ||
           target == Target::ResourceName;
}

// The numbers of a slot's value that a rule looks at; the value's form was checked when
// the script was read, so a part that does not parse is left alone.
std::vector<std::int32_t> NumbersOf(const SlotReference& rule, std::string_view value) {
    if (rule.part == ValuePart::Whole) {
        const auto number = ParseInt32(Trim(value));
        return number ? std::vector<std::int32_t>{*number} : std::vector<std::int32_t>{};
    }
    std::vector<std::int32_t> numbers;
    const auto parts = Split(value, ',');
    for (std::size_t i = 0; i < parts.size() && i < 2; ++i) {
        if (i == 1 && rule.part == ValuePart::First) break;
        if (const auto number = ParseInt32(Trim(parts[i]))) numbers.push_back(*number);
    }
    return numbers;
}

// The problems of one slot under one rule, each with the part of the value it is about.
std::vector<std::pair<std::string, std::string>> SlotProblems(const SlotReference& rule,
                                                              const ScriptSlot& slot,
                                                              const Known& known) {
    std::vector<std::pair<std::string, std::string>> problems;
    if (IsName(rule.target)) {
        const std::string name(Trim(slot.value));
        // An unusable name was refused when the script was read.
        if (IsSafe(name))
            problems.emplace_back("'" + name + "'", known.NameProblem(rule.target, name, rule.in));
        return problems;
    }
    for (std::int32_t number : NumbersOf(rule, slot.value))
        problems.emplace_back(std::to_string(number),
                              known.NumberProblem(rule.target, number, rule.in));
    return problems;
}

void CheckSlots(const ScriptNode& n, const Known& known, Diagnostics& diagnostics,
                const std::string& file) {
    for (const ScriptSlot& slot : n.slots) {
        for (const SlotReference& rule : SlotReferences()) {
            if (!Matches(rule, slot)) continue;
            for (const auto& [part, problem] : SlotProblems(rule, slot, known)) {
                if (problem.empty()) continue;
                diagnostics.Error(file, slot.line,
                                  std::string(Tag::Name(Tag::CommandNames, slot.command)) + " " +
                                      std::string(Tag::Name(Tag::ParameterNames, slot.parameter)) +
                                      " " + slot.value + ": " + part + " " + problem);
            }
        }
    }
}

// Pictures and clips named by the text of a node.
void CheckNodeText(const ScriptNode& n, int chapter, const Known& known, Diagnostics& diagnostics,
                   const std::string& file) {
    const auto kind = static_cast<Tag::NodeType>(n.node.type);
    for (const NodeTextReference& rule : NodeTextReferences()) {
        if (std::find(rule.kinds.begin(), rule.kinds.end(), kind) == rule.kinds.end()) continue;
        // An unusable name was refused when the script was read.
        if (!IsSafe(n.text)) continue;
        const std::string problem =
            known.NameProblem(rule.target, n.text, *FillAtlas(rule.in, {{"chapter", chapter}}));
        if (problem.empty()) continue;
        diagnostics.Error(file, n.line,
                          std::string(RecordLabel(RecordNameOf<ChatData>())) + " " +
                              std::to_string(n.node.num) + ": '" + n.text + "' " + problem);
    }
}

}  // namespace

void CheckReferences(const Sources& sources, Diagnostics& diagnostics) {
    const Known known(sources);
    sources.catalogues.ForEach(
        [&](const auto& catalogue) { CheckCatalogue(catalogue, known, diagnostics); });
    for (const auto& chapter : sources.chapters) {
        for (const auto& speaker : chapter.speakers)
            CheckSpeaker(speaker, known, diagnostics, chapter.file);
        for (const auto& n : chapter.nodes) {
            CheckNode(n, known, diagnostics, chapter.file);
            CheckSlots(n, known, diagnostics, chapter.file);
            CheckNodeText(n, chapter.chapter, known, diagnostics, chapter.file);
        }
        for (const auto& n : chapter.brokenNodes) {
            CheckNode(n, known, diagnostics, chapter.file);
            CheckSlots(n, known, diagnostics, chapter.file);
        }
    }
}

}  // namespace TableCompiler
