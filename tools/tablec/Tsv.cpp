/*
 * Reads tab-separated sources into rows of unescaped cells and converts single cells to the types
 * of record fields. ReadTsv loads a file and hands its text to ParseTsv, which takes the first
 * readable line as the header and keeps only rows with as many cells as that header. This equal
 * width is what lets TsvFieldParser use a header column as an index into a row without a bounds
 * check. A bad row is reported and counted, and reading goes on.
 */
#include "tablec/Tsv.h"

#include <fstream>
#include <sstream>

namespace TableCompiler {

// If a name stands in the header twice, the first column wins.
int TsvTable::Column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// The cells of one line with their escapes resolved; nullopt (reported) for a line that
// cannot be read.
std::optional<std::vector<std::string>> Cells(std::string_view line, const std::string& file,
                                              int number, Diagnostics& diagnostics) {
    // In valid UTF-8 a tab or backslash byte is never part of a longer character, so the splitting
    // and unescaping below cannot cut one in two.
    if (!IsValidUtf8(line)) {
        diagnostics.Error(file, number, "the line is not valid UTF-8");
        return std::nullopt;
    }
    std::vector<std::string> cells;
    bool cellsOk = true;
    // Splitting comes before unescaping, so a cell written as a\tb keeps its tab as text and does
    // not become two cells.
    for (std::string_view cell : Split(line, '\t')) {
        auto unescaped = Unescape(cell);
        if (!unescaped) {
            diagnostics.Error(file, number,
                              "bad escape in '" + std::string(cell) + "' (use \\n, \\t or \\\\)");
            cellsOk = false;
            // The loop goes on after a bad cell, so that each bad cell of the line gets its own
            // message.
            continue;
        }
        cells.push_back(std::move(*unescaped));
    }
    if (!cellsOk) return std::nullopt;
    return cells;
}

}  // namespace

std::optional<TsvTable> ParseTsv(std::string_view text, std::string file,
                                 Diagnostics& diagnostics) {
    TsvTable table;
    table.file = std::move(file);
    // A header that cannot be read leaves every row without its field names.
    bool headerBroken = false;
    ForEachLine(text, [&](int number, std::string_view line) {
        // Only the one carriage return of a CRLF ending goes. Trimming the line would also remove
        // trailing tabs, and with them empty last cells.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A line of nothing but tabs counts as blank, not as a row of empty cells. The Trim test
        // also makes sure that front() has a character to read.
        if (Trim(line).empty() || line.front() == '#') return;
        if (headerBroken) {
            ++table.droppedRows;
            return;
        }
        auto cells = Cells(line, table.file, number, diagnostics);
        if (!cells) {
            // Cells returns at least one cell on success, so an empty header means that none has
            // been read yet.
            if (table.header.empty())
                headerBroken = true;
            else
                ++table.droppedRows;
            return;
        }
        if (table.header.empty()) {
            table.header = std::move(*cells);
            table.headerLine = number;
            return;
        }
        if (cells->size() != table.header.size()) {
            diagnostics.Error(table.file, number,
                              std::to_string(cells->size()) + " cells where the header names " +
                                  std::to_string(table.header.size()) + " fields");
            ++table.droppedRows;
            return;
        }
        table.rows.push_back({number, std::move(*cells)});
    });
    if (table.header.empty()) {
        // A broken header was reported when its line was read; a second message would wrongly say
        // there is none.
        if (!headerBroken) diagnostics.Error(table.file, 0, "no header row naming the fields");
        return std::nullopt;
    }
    return table;
}

std::optional<TsvTable> ReadTsv(const std::string& path, std::string file,
                                Diagnostics& diagnostics) {
    const auto text = ReadTextFile(path);
    if (!text) {
        diagnostics.Error(file, 0, "cannot read the file");
        return std::nullopt;
    }
    return ParseTsv(*text, std::move(file), diagnostics);
}

// On failure the value is left alone, so the field keeps its default. _why is set on success too,
// but operator() reads it only after a failure.
bool TsvFieldParser::Parse(std::string_view cell, std::int32_t& value) {
    const auto parsed = ParseInt32(Trim(cell));
    _why = "not a 32-bit integer";
    if (parsed) value = *parsed;
    return parsed.has_value();
}

// Going through the signed parser limits the range to 0 to 2147483647, so 3000000000 is refused.
// The message set there is replaced by one that fits ids.
bool TsvFieldParser::Parse(std::string_view cell, std::uint32_t& value) {
    std::int32_t signedValue = 0;
    if (!Parse(cell, signedValue) || signedValue < 0) {
        _why = "not a number from 0 up";
        return false;
    }
    value = static_cast<std::uint32_t>(signedValue);
    return true;
}

bool TsvFieldParser::Parse(std::string_view cell, float& value) {
    const auto parsed = ParseSingle(Trim(cell));
    _why = "not a number";
    if (parsed) value = *parsed;
    return parsed.has_value();
}

bool TsvFieldParser::Parse(std::string_view cell, bool& value) {
    const auto parsed = ParseBoolean(Trim(cell));
    _why = "not true or false";
    if (parsed) value = *parsed;
    return parsed.has_value();
}

// Text is not trimmed: blanks at either end of the cell belong to it.
bool TsvFieldParser::Parse(std::string_view cell, std::string& value) {
    value = std::string(cell);
    return true;
}

// A blank cell is an empty list, and "1, 2" gives 1 and 2. An empty part, as in "1,,2", fails, and
// the numbers before it stay in values.
bool TsvFieldParser::Parse(std::string_view cell, std::vector<std::int32_t>& values) {
    values.clear();
    if (Trim(cell).empty()) return true;
    for (std::string_view part : Split(cell, ',')) {
        const auto parsed = ParseInt32(Trim(part));
        if (!parsed) {
            _why = "not a comma-separated list of integers";
            return false;
        }
        values.push_back(*parsed);
    }
    return true;
}

// A part that is no integer keeps the message of the signed overload; only a negative number sets
// its own.
bool TsvFieldParser::Parse(std::string_view cell, std::vector<std::uint32_t>& values) {
    std::vector<std::int32_t> signedValues;
    if (!Parse(cell, signedValues)) return false;
    values.clear();
    for (std::int32_t v : signedValues) {
        if (v < 0) {
            _why = "a negative number in a list of ids";
            return false;
        }
        values.push_back(static_cast<std::uint32_t>(v));
    }
    return true;
}

}  // namespace TableCompiler
