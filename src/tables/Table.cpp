/*
 * Counts and clears the registry through one walk over its dictionaries, generated from
 * LF_TABLE_RECORDS and so in that list's order.
 */
#include "tables/Table.h"

namespace {

// Each dictionary has its own type, so f must be generic, as the auto& lambdas below are.
template <class F>
void ForEachDictionary(F&& f) {
#define LF_VISIT_DICTIONARY(R, stem, files) f(Table::R);
    LF_TABLE_RECORDS(LF_VISIT_DICTIONARY)
#undef LF_VISIT_DICTIONARY
}

}  // namespace

std::vector<std::pair<std::string_view, std::size_t>> Table::Counts() {
    std::vector<std::pair<std::string_view, std::size_t>> counts;
    ForEachDictionary([&](const auto& d) { counts.emplace_back(d.Name(), d.Count()); });
    return counts;
}

std::size_t Table::TotalCount() {
    std::size_t total = 0;
    ForEachDictionary([&](const auto& d) { total += d.Count(); });
    return total;
}

void Table::ResetForTests() {
    ForEachDictionary([](auto& d) { d.Clear(); });
}
