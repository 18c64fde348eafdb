#pragma once
// The credits text, built from the Credit table in its order: each position a heading in the
// large size followed by a blank line, each name a line in the small size. The ending
// credits roll it and the credits panel shows it.
#include <string>

namespace Corvane::Utility {

class CreditStringGenerator {
public:
    static constexpr int PositionFontSize = 70;
    static constexpr int NameFontSize = 40;

    static std::string GetCreditString();
};

}  // namespace Corvane::Utility
