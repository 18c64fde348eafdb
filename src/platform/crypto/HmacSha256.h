#pragma once
#include "platform/crypto/Sha256.h"

namespace Platform {

class HmacSha256 {
public:
    static Sha256::Digest Compute(ByteView key, ByteView data);
    // Compares in constant time, so a forged tag cannot be found byte by byte.
    static bool Verify(ByteView key, ByteView data, ByteView tag);
};

}  // namespace Platform
