#pragma once
// Catalogue sources: tab-separated files whose first row names the fields. Lines starting
// with "#" and blank lines are skipped; cells may use the escapes \n, \t and \\.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tablec/Diagnostics.h"
#include "tablec/Text.h"

namespace TableCompiler {

struct TsvRow {
    int line = 0;
    std::vector<std::string> cells;
};

struct TsvTable {
    std::string file;
    int headerLine = 0;
    std::vector<std::string> header;
    std::vector<TsvRow> rows;
    // Lines that held a row but could not be read (reported); the records they held are unknown.
    int droppedRows = 0;

    // Index of a column, or -1.
    int Column(std::string_view name) const;
};

// nullopt (with an error) when the file cannot be read or has no header.
std::optional<TsvTable> ParseTsv(std::string_view text, std::string file, Diagnostics& diagnostics);
std::optional<TsvTable> ReadTsv(const std::string& path, std::string file,
                                Diagnostics& diagnostics);

// Fills one record from a row through the record's field list.
class TsvFieldParser {
public:
    TsvFieldParser(const TsvTable& table, const TsvRow& row, Diagnostics& diagnostics)
        : _table(table), _row(row), _diagnostics(diagnostics) {}

    template <class T>
    void operator()(std::string_view name, T& member) {
        const int column = _table.Column(name);
        if (column < 0) return;  // reported once for the header
        if (!Parse(_row.cells[static_cast<std::size_t>(column)], member)) {
            _diagnostics.Error(_table.file, _row.line,
                               "field '" + std::string(name) + "': " + _why + " ('" +
                                   _row.cells[static_cast<std::size_t>(column)] + "')");
            badFields.emplace_back(name);
        }
    }

    // The fields of the row that did not parse (reported), which hold no value to check.
    std::vector<std::string> badFields;

private:
    bool Parse(std::string_view cell, std::int32_t& value);
    bool Parse(std::string_view cell, std::uint32_t& value);
    bool Parse(std::string_view cell, float& value);
    bool Parse(std::string_view cell, bool& value);
    bool Parse(std::string_view cell, std::string& value);
    bool Parse(std::string_view cell, std::vector<std::int32_t>& values);
    bool Parse(std::string_view cell, std::vector<std::uint32_t>& values);

    const TsvTable& _table;
    const TsvRow& _row;
    Diagnostics& _diagnostics;
    std::string _why;
};

struct FieldNameCollector {
    std::vector<std::string> names;
    template <class T>
    void operator()(std::string_view name, const T&) {
        names.emplace_back(name);
    }
};

// Names of the fields of record class R, in file order.
template <class R>
std::vector<std::string> FieldNames() {
    FieldNameCollector names;
    const R record{};
    R::Fields(record, names);
    return names.names;
}

// The records of a catalogue in file order, with the fields of each that did not parse.
template <class R>
struct ParsedRecords {
    std::vector<R> records;
    std::vector<std::vector<std::string>> badFields;
    bool headerOk = true;
};

// Every record of a catalogue; the header must name each field of R exactly once and
// nothing else, apart from the `extra` columns, which are ignored.
template <class R>
ParsedRecords<R> ParseRecords(const TsvTable& table, Diagnostics& diagnostics,
                              const std::vector<std::string>& extra = {}) {
    const auto fields = FieldNames<R>();
    ParsedRecords<R> parsed;
    for (const std::string& field : fields) {
        if (table.Column(field) < 0) {
            diagnostics.Error(table.file, table.headerLine,
                              "the header has no column '" + field + "'");
            parsed.headerOk = false;
        }
    }
    for (const std::string& column : table.header) {
        bool known = false;
        for (const std::string& f : fields) known = known || f == column;
        for (const std::string& e : extra) known = known || e == column;
        if (!known) {
            diagnostics.Error(table.file, table.headerLine, "unknown column '" + column + "'");
            parsed.headerOk = false;
        }
    }
    if (!parsed.headerOk) return parsed;
    for (const TsvRow& row : table.rows) {
        R record{};
        TsvFieldParser parser(table, row, diagnostics);
        R::Fields(record, parser);
        parsed.records.push_back(std::move(record));
        parsed.badFields.push_back(std::move(parser.badFields));
    }
    return parsed;
}

}  // namespace TableCompiler
