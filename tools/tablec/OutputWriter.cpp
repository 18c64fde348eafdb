#include "tablec/OutputWriter.h"

#include <algorithm>

#include "platform/device/AtomicFile.h"
#include "platform/device/FileError.h"

namespace TableCompiler {
namespace {

namespace fs = std::filesystem;
using Platform::AtomicFile;

// Replaces the file durably (a build killed half-way leaves the old file or the new one,
// never a torn table) unless it already holds these bytes. Several build folders may compile
// the same content at once; each replace goes through a temporary file of its own.
void WriteIfChanged(const fs::path& path, Platform::ByteView bytes) {
    if (const auto existing = AtomicFile::Read(path);
        existing && std::equal(existing->begin(), existing->end(), bytes.begin(), bytes.end()))
        return;
    AtomicFile::Replace(path, bytes);
}

// The output folders are not the player's private data: made as any build folder is.
void MakeDirectory(const fs::path& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec)
        throw Platform::FileError("cannot create directory " + directory.string() + ": " +
                                  ec.message());
}

}  // namespace

bool WriteOutputs(const CompileResult& result, const fs::path& outDir, const fs::path& potDir,
                  std::string& error) {
    try {
        MakeDirectory(outDir);
        for (const auto& [name, bytes] : result.tables)
            WriteIfChanged(outDir / (name + ".bytes"), bytes);
        if (potDir.empty()) return true;
        MakeDirectory(potDir);
        for (const auto& [name, text] : result.templates)
            WriteIfChanged(potDir / name, Platform::View(text));
    } catch (const Platform::FileError& failure) {
        error = failure.what();
        return false;
    }
    return true;
}

}  // namespace TableCompiler
