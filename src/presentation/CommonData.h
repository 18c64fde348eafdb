#pragma once
// Values the whole game layer shares and that the scene flow sets: the default font of the
// current language, chosen at start-up and at every language restart.
#include <string>

namespace Corvane::Utility {

struct CommonData {
    // A font resource name (a fallback chain below Fonts/), as the text facility takes it.
    static inline std::string defaultFont = "Fonts/NotoSans-Bold";
};

}  // namespace Corvane::Utility
