/*
 * Appends paths to one shared list in call order, duplicates kept.
 */
#include "Painted.h"

namespace AssetGen {
namespace {

std::vector<std::filesystem::path>& Files() {
    static std::vector<std::filesystem::path> files;
    return files;
}

}  // namespace

void RecordPainted(const std::filesystem::path& file) {
    Files().push_back(file);
}

// Returns the live list; a later RecordPainted may invalidate its iterators.
const std::vector<std::filesystem::path>& PaintedFiles() {
    return Files();
}

}  // namespace AssetGen
