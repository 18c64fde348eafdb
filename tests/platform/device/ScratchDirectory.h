/*
 * Creates a uniquely named directory below the system's temporary one and makes it the data
 * directory of the process, so code that asks DataDirectory for its path works there without being
 * told. The object's lifetime bounds the directory's: it must outlive whatever a test still reads
 * or writes in it.
 */
#pragma once
// A fresh, empty data directory for one test, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/device/DataDirectory.h"

namespace TestSupport {

class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lf-state-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters in place, so it needs a string
        // it may change, and _path is taken from it afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        Platform::DataDirectory::Set(_path);
    }
    ~ScratchDirectory() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would delete the same directory a second time, possibly while the other object still
    // uses it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace TestSupport
