/*
 * Scans the bytes once with a depth counter and a flag for being inside a string, building
 * nothing, so its memory use stays constant whatever the input.
 */
#include "platform/storage/JsonLimits.h"

namespace Platform::JsonLimits {

bool NestingWithin(ByteView text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<char>(text[i]);
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, which may be a quote
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[1]]" passes, while "[[[" is refused at its third bracket without
            // reading further.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace Platform::JsonLimits
