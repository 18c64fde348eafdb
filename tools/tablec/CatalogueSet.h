#pragma once
// The catalogues the compiler reads from catalogues/<Name>.tsv and writes as <Name>.bytes.
// `Catalogues` below follows the tables' one list of record kinds: reading, checking and
// writing walk it, so a new catalogue is one entry in tables/RecordKinds.h.
#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "tables/Table.h"
#include "tables/TableFiles.h"

namespace TableCompiler {

// The name of record class R in the tables' own list: the name of its table, of its source
// file and of its record kind.
template <class R>
constexpr std::string_view RecordNameOf() {
    return Tables::InfoOf(Tables::KindOf<R>()).name;
}

// One catalogue as read: its records in file order and the source line of each.
template <class R>
struct Catalogue {
    using Record = R;
    static std::string_view Name() { return RecordNameOf<R>(); }

    std::string file;  // as shown in messages
    std::vector<R> records;
    std::vector<int> lines;
    // The fields of each record that did not parse (reported): they hold no value to check.
    std::vector<std::vector<std::string>> badFields;
    // Every row of the file was read with its number: a number not found is truly missing.
    bool complete = true;

    bool HasValue(std::size_t record, std::string_view field) const {
        const auto& bad = badFields[record];
        return std::find(bad.begin(), bad.end(), field) == bad.end();
    }
};

template <class... R>
class CatalogueSet {
public:
    template <class T>
    Catalogue<T>& Of() {
        return std::get<Catalogue<T>>(_catalogues);
    }
    template <class T>
    const Catalogue<T>& Of() const {
        return std::get<Catalogue<T>>(_catalogues);
    }

    // Calls f(catalogue) for every catalogue, in table order.
    template <class F>
    void ForEach(F&& f) {
        std::apply([&](auto&... catalogue) { (f(catalogue), ...); }, _catalogues);
    }
    template <class F>
    void ForEach(F&& f) const {
        std::apply([&](const auto&... catalogue) { (f(catalogue), ...); }, _catalogues);
    }

private:
    std::tuple<Catalogue<R>...> _catalogues;
};

// Every catalogue of the tables' list of record kinds.
using Catalogues = Tables::CatalogueRecordTypes::Apply<CatalogueSet>;

}  // namespace TableCompiler
