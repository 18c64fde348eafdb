#pragma once
// A fresh, empty data directory for one test, removed afterwards.
#include <string>

#include "platform/device/DataDirectory.h"
#include "support/TempDirectory.h"

namespace Platform::Testing {

class ScratchDirectory : public TempDirectory {
public:
    ScratchDirectory() : TempDirectory("state") { DataDirectory::Set(Path()); }
};

}  // namespace Platform::Testing
