#pragma once
#include "platform/core/Bytes.h"

namespace Platform {

class Pbkdf2 {
public:
    // PBKDF2 with HMAC-SHA256 (RFC 8018), `length` bytes of output.
    static Bytes HmacSha256(std::string_view password, ByteView salt, int iterations,
                            std::size_t length);
};

}  // namespace Platform
