#pragma once
// A cryptographic operation failed: wrong key, damaged ciphertext or bad padding. Kept apart
// from I/O and format errors because callers react differently (a save file that does not
// decrypt may simply not be encrypted).
#include <stdexcept>

namespace Platform {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
