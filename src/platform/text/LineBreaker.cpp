#include "platform/text/LineBreaker.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uscript.h>

#include <string_view>

#include "platform/core/Log.h"

namespace Platform {
namespace {

bool IsHangul(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c, &status) == USCRIPT_HANGUL && U_SUCCESS(status);
}

}  // namespace

LineBreaker::LineBreaker() {
    SetLocale("en");
}

LineBreaker::~LineBreaker() = default;

void LineBreaker::SetLocale(std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale icuLocale = icu::Locale::forLanguageTag(std::string(locale), status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        icuLocale = icu::Locale::getRoot();
    }
    // Japanese follows the strict rules: no line starts with a small kana or a prolonged
    // sound mark either.
    if (std::string_view(icuLocale.getLanguage()) == "ja") {
        icuLocale.setKeywordValue("lb", "strict", status);
        status = U_ZERO_ERROR;
    }
    std::unique_ptr<icu::BreakIterator> lines(
        icu::BreakIterator::createLineInstance(icuLocale, status));
    std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icuLocale, status));
    if (U_FAILURE(status) || !lines || !clusters) {
        Log::Error(std::string("ICU break iterators unavailable: ") + u_errorName(status));
        return;
    }
    _lines = std::move(lines);
    _clusters = std::move(clusters);
}

icu::UnicodeString LineBreaker::Normalize(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    text.findAndReplace(icu::UnicodeString(u'\r'), icu::UnicodeString());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    icu::UnicodeString normalized = nfc->normalize(text, status);
    return U_SUCCESS(status) ? normalized : text;
}

std::vector<std::int32_t> LineBreaker::Breaks(icu::BreakIterator* iterator,
                                              const icu::UnicodeString& text, std::int32_t start,
                                              std::int32_t end) {
    std::vector<std::int32_t> breaks;
    if (iterator && end > start) {
        // The iterator keeps a reference to its text, so the piece must outlive the loop.
        icu::UnicodeString piece = text.tempSubStringBetween(start, end);
        iterator->setText(piece);
        for (std::int32_t at = iterator->next(); at != icu::BreakIterator::DONE;
             at = iterator->next())
            if (at > 0 && at < end - start) breaks.push_back(start + at);
    }
    breaks.push_back(end);
    return breaks;
}

std::vector<std::int32_t> LineBreaker::LineBreaks(const icu::UnicodeString& text,
                                                  std::int32_t start, std::int32_t end) {
    auto breaks = Breaks(_lines.get(), text, start, end);
    // Korean is written with spaces between words and read word by word, so a line breaks
    // at the spaces and never between two Hangul syllables (unless a word alone is too wide).
    std::erase_if(breaks, [&](std::int32_t at) {
        return at < end && IsHangul(text.char32At(at)) && IsHangul(text.char32At(at - 1));
    });
    return breaks;
}

std::vector<std::int32_t> LineBreaker::ClusterBreaks(const icu::UnicodeString& text,
                                                     std::int32_t start, std::int32_t end) {
    return Breaks(_clusters.get(), text, start, end);
}

}  // namespace Platform
