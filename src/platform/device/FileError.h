#pragma once
// A file could not be read or written for a reason of the file system (permissions, a full
// disk, an I/O error); the message names the file and the system's reason.
#include <stdexcept>

namespace Platform {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
