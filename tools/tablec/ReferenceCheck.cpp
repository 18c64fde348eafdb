#include "tablec/ReferenceCheck.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "tablec/ReferenceRules.h"
#include "tablec/Text.h"

namespace TableCompiler {
namespace {

using Tag = TagManager::Table::Tag;

// What exists, by the kind of thing a reference names.
class Known {
public:
    explicit Known(const Sources& sources) : _uiFile(sources.Shown(UiStringsFile)) {
        for (const auto& chapter : sources.chapters) {
            for (const auto& n : chapter.nodes) _nodes.insert(n.node.num);
        }
        for (const auto& s : sources.uiStrings.records) _ui.insert(s.num);
        Collect(sources.catalogues.Of<SourceList>(), _sourceList);
        Collect(sources.catalogues.Of<Character>(), _characters);
        Collect(sources.catalogues.Of<End>(), _ends);
    }

    // Why `number` names nothing that `target` needs, or empty when it names something.
    std::string Problem(Target target, std::int32_t number) const {
        switch (target) {
            case Target::UiString:
                return _ui.contains(number) ? "" : "is not a UI string (" + _uiFile + ")";
            case Target::ChatNode:
                return _nodes.contains(number) ? "" : "is not a chat node";
            case Target::SourceList:
                return _sourceList.contains(number) ? "" : "is not in SourceList.tsv";
            case Target::Character:
                return _characters.contains(number) ? "" : "is not in Character.tsv";
            case Target::End:
                return _ends.contains(number) ? "" : "is not in End.tsv";
        }
        return "";
    }

private:
    template <class R>
    static void Collect(const Catalogue<R>& catalogue, std::set<std::int32_t>& into) {
        for (const R& record : catalogue.records) into.insert(record.NUM());
    }

    std::string _uiFile;
    std::set<std::int32_t> _nodes, _ui, _sourceList, _characters, _ends;
};

// The line to report a field's value at (its index for array fields); 0 leaves it unchecked.
using LineOf = std::function<int(std::string_view field, std::size_t index)>;

// Checks one record's fields against the references its kind has, through its field list.
class FieldChecker {
public:
    FieldChecker(const Known& known, Diagnostics& diagnostics, std::string_view record,
                 std::string file, std::string label, LineOf lineOf)
        : _known(known),
          _diagnostics(diagnostics),
          _record(record),
          _file(std::move(file)),
          _label(std::move(label)),
          _lineOf(std::move(lineOf)) {}

    void operator()(std::string_view field, const std::int32_t& value) { Check(field, 0, value); }
    void operator()(std::string_view field, const std::vector<std::int32_t>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) Check(field, i, values[i]);
    }
    void operator()(std::string_view field, const std::vector<std::uint32_t>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            Check(field, i, static_cast<std::int32_t>(values[i]));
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
        if (!rule || (rule->zeroIsNone && value == 0)) return;
        const int line = _lineOf(field, index);
        if (line <= 0) return;
        const std::string problem = _known.Problem(rule->target, value);
        if (problem.empty()) return;
        const std::string_view role = rule->role.empty() ? rule->field : rule->role;
        _diagnostics.Error(
            _file, line,
            _label + ": " + std::string(role) + " " + std::to_string(value) + " " + problem);
    }

    const Known& _known;
    Diagnostics& _diagnostics;
    std::string_view _record;
    std::string _file;
    std::string _label;
    LineOf _lineOf;
};

template <class R>
void CheckRecord(const R& record, const Known& known, Diagnostics& diagnostics,
                 std::string_view name, const std::string& file, LineOf lineOf) {
    FieldChecker checker(known, diagnostics, name, file,
                         std::string(RecordLabel(name)) + " " + std::to_string(record.NUM()),
                         std::move(lineOf));
    R::Fields(record, checker);
}

LineOf Always(int line) {
    return [line](std::string_view, std::size_t) { return line; };
}

struct SlotView {
    std::int32_t command;
    std::int32_t parameter;
    const std::string& value;
};

bool Matches(const SlotReference& rule, const SlotView& slot) {
    const auto command = static_cast<Tag::Command>(slot.command);
    const auto parameter = static_cast<Tag::Parameter>(slot.parameter);
    return std::find(rule.commands.begin(), rule.commands.end(), command) != rule.commands.end() &&
           std::find(rule.parameters.begin(), rule.parameters.end(), parameter) !=
               rule.parameters.end();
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

void CheckSlots(const ScriptNode& n, const Known& known, Diagnostics& diagnostics,
                const std::string& file) {
    const ChatData& node = n.node;
    const SlotView slots[] = {{node.command1, node.param1, node.value1},
                              {node.command2, node.param2, node.value2},
                              {node.command3, node.param3, node.value3},
                              {node.command4, node.param4, node.value4}};
    for (const SlotView& slot : slots) {
        for (const SlotReference& rule : SlotReferences()) {
            if (!Matches(rule, slot)) continue;
            for (std::int32_t number : NumbersOf(rule, slot.value)) {
                const std::string problem = known.Problem(rule.target, number);
                if (problem.empty()) continue;
                diagnostics.Error(file, n.line,
                                  std::string(Tag::Name(Tag::CommandNames, slot.command)) + " " +
                                      std::string(Tag::Name(Tag::ParameterNames, slot.parameter)) +
                                      " " + slot.value + ": " + std::to_string(number) + " " +
                                      problem);
            }
        }
    }
}

}  // namespace

void CheckReferences(const Sources& sources, Diagnostics& diagnostics) {
    const Known known(sources);
    sources.catalogues.ForEach([&](const auto& catalogue) {
        for (std::size_t i = 0; i < catalogue.records.size(); ++i) {
            CheckRecord(catalogue.records[i], known, diagnostics, catalogue.Name(), catalogue.file,
                        Always(catalogue.lines[i]));
        }
    });
    for (const auto& chapter : sources.chapters) {
        for (const auto& n : chapter.nodes) {
            CheckRecord(n.node, known, diagnostics, RecordNameOf<ChatData>(), chapter.file,
                        Always(n.line));
            CheckSlots(n, known, diagnostics, chapter.file);
        }
    }
}

}  // namespace TableCompiler
