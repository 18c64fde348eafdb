#pragma once
// Standard Base64 (RFC 4648 alphabet, with '=' padding, no line breaks).
#include <optional>

#include "platform/core/Bytes.h"

namespace Platform {

class Base64 {
public:
    static std::string Encode(ByteView data);
    // nullopt when the text is not valid padded Base64.
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace Platform
