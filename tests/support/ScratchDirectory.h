#pragma once
// A fresh, empty data directory for one test, removed afterwards.
#include <string>

#include "platform/device/DataDirectory.h"
#include "support/TempDirectory.h"

namespace TestSupport {

class ScratchDirectory : public Platform::Testing::TempDirectory {
public:
    ScratchDirectory() : TempDirectory("state") { Platform::DataDirectory::Set(Path()); }
};

}  // namespace TestSupport
