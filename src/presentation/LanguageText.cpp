/*
 * Two switches map a language to a font resource name and to a locale tag. Both return views of
 * string literals, which stay valid for the whole run.
 */
#include "presentation/LanguageText.h"

namespace Corvane::Utility {

using Data::Languages;

std::string_view LanguageText::DefaultFont(Languages language) {
    switch (language) {
        case Languages::JPN:
            return "Fonts/Boku2-Bold";
        case Languages::THA:
            return "Fonts/NotoSansThai-Bold";
        case Languages::VIE:
            return "Fonts/RobotoCondensed-Regular";
        default:
            // Korean and Chinese too: the chain draws Hangul and Han in the locale's face.
            return "Fonts/NotoSans-Bold";
    }
}

std::string_view LanguageText::Locale(Languages language) {
    switch (language) {
        case Languages::KOR:
            return "ko";
        case Languages::JPN:
            return "ja";
        case Languages::RUS:
            return "ru";
        case Languages::ESP:
            return "es";
        case Languages::PRT:
            return "pt";
        // The script part keeps the two Chinese entries apart; a bare "zh" would give both the
        // same locale.
        case Languages::CNS:
            return "zh-Hans";
        case Languages::CNT:
            return "zh-Hant";
        case Languages::GER:
            return "de";
        case Languages::FRE:
            return "fr";
        case Languages::IDN:
            return "id";
        case Languages::THA:
            return "th";
        case Languages::TUR:
            return "tr";
        case Languages::VIE:
            return "vi";
        // A language without a case, or a value outside the enum, counts as English, so a new
        // language needs its own case to be laid out by its own rules.
        default:
            return "en";
    }
}

}  // namespace Corvane::Utility
