#include "ui/CreditStringGenerator.h"

#include "tables/Table.h"

namespace Corvane::Utility {

std::string CreditStringGenerator::GetCreditString() {
    // "{0}\n<size={1}>{2}</size>\n\n" for a position, "{0}<size={1}>{2}</size>\n" for a name;
    // an empty cell adds nothing, so a record may be a heading, a line or both.
    std::string credits;
    for (const ::Credit& credit : ::Table::Credit) {
        if (!credit.position.empty()) {
            credits += "\n<size=" + std::to_string(PositionFontSize) + ">" + credit.position +
                       "</size>\n\n";
        }
        if (!credit.name.empty())
            credits += "<size=" + std::to_string(NameFontSize) + ">" + credit.name + "</size>\n";
    }
    return credits;
}

}  // namespace Corvane::Utility
