#pragma once
// How the texts of each language are drawn: the default font that the screens, cells and
// popups set at their set-up (chosen at start-up and at every language restart), and the
// locale the text facility breaks and shapes lines in (the regional face of Han characters,
// Thai word breaks, Japanese line-start rules). The writer's lint measures with the same.
#include <string_view>

#include "tables/Languages.h"

namespace Corvane::Utility {

struct LanguageText {
    static std::string_view DefaultFont(Data::Languages language);
    static std::string_view Locale(Data::Languages language);
};

}  // namespace Corvane::Utility
