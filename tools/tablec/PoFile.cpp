/*
 * Reads PO text into entries and writes entries out as a POT template. ParsePo feeds lines to
 * PoParser, which gathers one entry at a time and stores it when a blank line, the start of the
 * next entry or the end of input closes it. QuotedString decodes each quoted piece on the way in;
 * WriteField splits text on the way out. Parsing carries on past a mistake to report later ones
 * too, but text that added errors yields no result.
 */
#include "tablec/PoFile.h"

#include <fstream>
#include <sstream>

#include "tablec/Text.h"

namespace TableCompiler {
namespace {

// The text between the quotes of a PO string line, with its C escapes resolved.
std::optional<std::string> QuotedString(std::string_view text, std::string& why) {
    text = Trim(text);
    // The size test matters because a lone quote would pass as both the opening and the closing
    // one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        why = "expected a string in double quotes";
        return std::nullopt;
    }
    text = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            why = "unescaped double quote inside a string";
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == text.size()) {
            why = "a string ends with a backslash";
            return std::nullopt;
        }
        switch (text[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                why = std::string("unknown escape \\") + text[i];
                return std::nullopt;
        }
    }
    return out;
}

// A keyword and its string, split after each line break as gettext tools do.
void WriteField(std::string& out, std::string_view keyword, std::string_view text) {
    out += keyword;
    const auto firstBreak = text.find('\n');
    // A break only at the very end needs no split: "a\n" stays on the keyword's line, while "a\nb"
    // gets an empty string there, then "a\n" and "b" on lines below.
    if (firstBreak == std::string_view::npos || firstBreak + 1 == text.size()) {
        out += " " + Quote(text) + "\n";
        return;
    }
    out += " \"\"\n";
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        // Each piece keeps its break, so a text ending in one leaves no empty last piece.
        const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
        out += Quote(text.substr(start, stop - start)) + "\n";
        start = stop;
    }
}

// Holds one open entry at a time; _field names the string that quoted lines without a keyword add
// to.
class PoParser {
public:
    PoParser(std::string file, Diagnostics& diagnostics) : _diagnostics(diagnostics) {
        _po.file = std::move(file);
    }

    void Line(int number, std::string_view line) {
        line = Trim(line);
        if (line.empty()) return Finish();
        if (line.starts_with("#~")) return;  // obsolete entries kept by msgmerge
        if (line.starts_with("#,")) {
            // After msgstr, a flag line belongs to the next entry. The old one is closed before
            // the flag is noted, because Finish clears _pendingFuzzy.
            if (_field == Field::Str) Finish();
            if (line.find("fuzzy") != std::string_view::npos) _pendingFuzzy = true;
            return;
        }
        if (line.front() == '#') return;
        if (line.front() == '"') return Continue(number, line);
        const auto space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);
        if (keyword == "msgctxt" || keyword == "msgid") {
            // A msgid after msgctxt goes on with the same entry. A msgctxt after msgid can only
            // begin another, so the open one is closed first and reported for its missing msgstr.
            if (_field == Field::Str || (_field == Field::Id && keyword == "msgctxt")) Finish();
            if (keyword == "msgctxt" && _field == Field::Context) {
                return Error(number, "two msgctxt lines in one entry");
            }
            if (keyword == "msgid" && _field == Field::Id) {
                return Error(number, "two msgid lines in one entry");
            }
            // An entry opened by msgctxt is not started again at its msgid, which would wipe the
            // context and change the line it is reported at.
            if (_field == Field::None) Start(number);
            _field = keyword == "msgctxt" ? Field::Context : Field::Id;
            if (keyword == "msgctxt") _hasContext = true;
        } else if (keyword == "msgstr") {
            if (_field != Field::Id) return Error(number, "msgstr without a msgid before it");
            _field = Field::Str;
        } else if (keyword.starts_with("msgid_plural") || keyword.starts_with("msgstr[")) {
            return Error(number, "plural forms are not used by the game's texts");
        } else {
            return Error(number, "unknown keyword '" + std::string(keyword) + "'");
        }
        Continue(number, rest);
    }

    PoFile Take() {
        // The last entry may have no blank line after it to close it.
        Finish();
        return std::move(_po);
    }

private:
    enum class Field { None, Context, Id, Str };

    void Start(int number) {
        _entry = PoEntry{};
        _entry.line = number;
        _entry.fuzzy = _pendingFuzzy;
        _hasContext = false;
    }

    void Continue(int number, std::string_view text) {
        if (_field == Field::None) return Error(number, "a string outside an entry");
        std::string why;
        auto value = QuotedString(text, why);
        if (!value) return Error(number, why);
        if (!IsValidUtf8(*value)) return Error(number, "the string is not valid UTF-8");
        std::string& target = _field == Field::Context ? _entry.context
                              : _field == Field::Id    ? _entry.id
                                                       : _entry.str;
        // Appended, not assigned: msgid "" followed by the lines "a" and "b" gives ab.
        target += *value;
    }

    void Finish() {
        if (_field == Field::Str) {
            // The header entry (empty msgid, no context) carries no text.
            if (_hasContext || !_entry.id.empty()) _po.entries.push_back(std::move(_entry));
        } else if (_field != Field::None) {
            Error(_entry.line, "entry without msgstr");
        }
        _field = Field::None;
        // Cleared even when no entry was open, so a flag followed by a blank line marks nothing.
        _pendingFuzzy = false;
    }

    void Error(int number, const std::string& message) {
        _diagnostics.Error(_po.file, number, message);
        _failed = true;
    }

    Diagnostics& _diagnostics;
    PoFile _po;
    PoEntry _entry;
    Field _field = Field::None;
    // Tells an empty msgctxt from none at all, which _entry.context alone cannot; with an empty
    // id, only the first is kept as an entry.
    bool _hasContext = false;
    bool _pendingFuzzy = false;
    bool _failed = false;
};

}  // namespace

std::optional<PoFile> ParsePo(std::string_view text, std::string file, Diagnostics& diagnostics) {
    // The diagnostics may hold errors from before this call, so only a growth in their number
    // rejects the text.
    const std::size_t errorsBefore = diagnostics.Errors().size();
    PoParser parser(std::move(file), diagnostics);
    ForEachLine(text, [&](int number, std::string_view line) { parser.Line(number, line); });
    PoFile po = parser.Take();
    if (diagnostics.Errors().size() != errorsBefore) return std::nullopt;
    return po;
}

std::optional<PoFile> ReadPo(const std::string& path, std::string file, Diagnostics& diagnostics) {
    const auto text = ReadTextFile(path);
    if (!text) {
        diagnostics.Error(file, 0, "cannot read the file");
        return std::nullopt;
    }
    return ParsePo(*text, std::move(file), diagnostics);
}

std::string WritePot(std::string_view title, const std::vector<PoEntry>& entries) {
    std::string out = "# " + std::string(title) + "\n";
    out += "# Made by lanternfall-tablec; edit the source, not this file.\n";
    // The header has an empty msgid and no msgctxt, which is how PoParser knows to drop it. The
    // quoted lines that follow continue its msgstr.
    out += "msgid \"\"\nmsgstr \"\"\n";
    out += "\"Project-Id-Version: Lanternfall\\n\"\n";
    out += "\"MIME-Version: 1.0\\n\"\n";
    out += "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    out += "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const PoEntry& entry : entries) {
        out += "\n";
        if (!entry.comment.empty()) out += "#. " + entry.comment + "\n";
        if (!entry.reference.empty()) out += "#: " + entry.reference + "\n";
        WriteField(out, "msgctxt", entry.context);
        WriteField(out, "msgid", entry.id);
        out += "msgstr \"\"\n";
    }
    return out;
}

}  // namespace TableCompiler
