#pragma once
// Unicode text preparation and break opportunities from ICU: NFC normalisation, the places a
// line may break under the locale's rules (dictionary breaks for Thai, line-start rules for
// Japanese), and grapheme clusters for breaking a word that is wider than its line.
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class LineBreaker {
public:
    LineBreaker();
    ~LineBreaker();

    void SetLocale(std::string_view locale);

    // UTF-8 to NFC UTF-16; carriage returns are dropped, broken UTF-8 becomes U+FFFD.
    static icu::UnicodeString Normalize(std::string_view utf8);

    // Offsets in (start, end] after which a line may end, ascending; always holds `end`.
    std::vector<std::int32_t> LineBreaks(const icu::UnicodeString& text, std::int32_t start,
                                         std::int32_t end);
    // Grapheme cluster ends in (start, end], ascending; always holds `end`.
    std::vector<std::int32_t> ClusterBreaks(const icu::UnicodeString& text, std::int32_t start,
                                            std::int32_t end);

private:
    std::vector<std::int32_t> Breaks(icu::BreakIterator* iterator, const icu::UnicodeString& text,
                                     std::int32_t start, std::int32_t end);

    std::unique_ptr<icu::BreakIterator> _lines;
    std::unique_ptr<icu::BreakIterator> _clusters;
};

}  // namespace Platform
