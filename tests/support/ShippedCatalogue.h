#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Platform::Testing {

// The first column (the record number) of every record row of a shipped catalogue,
// content/catalogues/<catalogue>.tsv, in the file's order; comments and the header row are
// skipped.
inline std::vector<int> ShippedRecordNumbers(const std::string& catalogue) {
    std::ifstream in(std::filesystem::path(LF_SOURCE_DIR) / "content/catalogues" /
                     (catalogue + ".tsv"));
    std::vector<int> numbers;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        numbers.push_back(std::stoi(line.substr(0, line.find('\t'))));
    }
    return numbers;
}

}  // namespace Platform::Testing
