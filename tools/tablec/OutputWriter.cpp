#include "tablec/OutputWriter.h"

#include <unistd.h>

#include <fstream>

#include "tablec/Text.h"

namespace TableCompiler {
namespace {

namespace fs = std::filesystem;

bool WriteIfChanged(const fs::path& path, std::string_view bytes, std::string& error) {
    if (const auto existing = ReadTextFile(path.string()); existing && *existing == bytes)
        return true;
    // Several build folders may compile the same content at once (the templates go to the
    // shared source tree), so each writer has its own temporary file.
    const fs::path temporary = path.string() + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

bool WriteOutputs(const CompileResult& result, const fs::path& outDir, const fs::path& potDir,
                  std::string& error) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    for (const auto& [name, bytes] : result.tables) {
        const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!WriteIfChanged(outDir / (name + ".bytes"), view, error)) return false;
    }
    if (potDir.empty()) return true;
    fs::create_directories(potDir, ec);
    for (const auto& [name, text] : result.templates) {
        if (!WriteIfChanged(potDir / name, text, error)) return false;
    }
    return true;
}

}  // namespace TableCompiler
