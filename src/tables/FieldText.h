#pragma once
// A record's fields as (name, text) pairs in file order, for the dump tool and for
// messages that show a record.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tables {

std::string FormatSingle(float value);
// A string as a quoted, escaped literal, so that empty strings and line breaks show.
std::string QuoteText(std::string_view text);

class FieldTextCollector {
public:
    std::vector<std::pair<std::string, std::string>> fields;

    void operator()(std::string_view name, const std::int32_t& v) { Add(name, std::to_string(v)); }
    void operator()(std::string_view name, const std::uint32_t& v) { Add(name, std::to_string(v)); }
    void operator()(std::string_view name, const float& v) { Add(name, FormatSingle(v)); }
    void operator()(std::string_view name, const bool& v) { Add(name, v ? "true" : "false"); }
    void operator()(std::string_view name, const std::string& v) { Add(name, QuoteText(v)); }
    template <class T>
    void operator()(std::string_view name, const std::vector<T>& values) {
        std::string text = "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) text += ",";
            text += std::to_string(values[i]);
        }
        Add(name, text + "]");
    }

private:
    void Add(std::string_view name, std::string text) {
        fields.emplace_back(std::string(name), std::move(text));
    }
};

template <class R>
std::vector<std::pair<std::string, std::string>> FieldTexts(const R& record) {
    FieldTextCollector collector;
    R::Fields(record, collector);
    return std::move(collector.fields);
}

}  // namespace Tables
