#pragma once
// One queued read of the table loader: the file's full path and the parse step of its
// record class (one step per class, shared by every job of that class).
#include <string>

#include "tables/TableFiles.h"

struct ReadJobData {
    std::string tableDBPath;
    Tables::ParseStep action = nullptr;
};
