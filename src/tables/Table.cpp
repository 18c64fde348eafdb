#include "tables/Table.h"

namespace {

template <class F>
void ForEachDictionary(F&& f) {
    f(Table::Achievement);
    f(Table::Character);
    f(Table::CharacterList);
    f(Table::ChatData);
    f(Table::ChatLanguage);
    f(Table::Credit);
    f(Table::End);
    f(Table::History);
    f(Table::Language);
    f(Table::PR);
    f(Table::Prologue);
    f(Table::Route);
    f(Table::SourceList);
    f(Table::Timeline);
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
