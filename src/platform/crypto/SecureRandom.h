#pragma once
#include "platform/core/Bytes.h"

namespace Platform {

// Bytes from the system's cryptographic generator, for IVs, salts and identifiers.
class SecureRandom {
public:
    static Bytes Generate(std::size_t count);
};

}  // namespace Platform
