#pragma once
// A save file's contents are not in the store's plain form (not JSON, not our layout, a value
// of an unknown type). Kept apart from I/O failures: a file in another form may still be
// converted, a file that cannot be read at all cannot.
#include "platform/core/Errors.h"

namespace Platform {

class SaveFormatError : public DataError {
public:
    using DataError::DataError;
};

}  // namespace Platform
