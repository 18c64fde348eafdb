#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Platform::Testing {

// The record rows of a shipped catalogue, content/catalogues/<catalogue>.tsv, in the file's
// order, each split at its tabs; comments and the header row are skipped.
inline std::vector<std::vector<std::string>> ShippedRecordRows(const std::string& catalogue) {
    std::ifstream in(std::filesystem::path(LF_SOURCE_DIR) / "content/catalogues" /
                     (catalogue + ".tsv"));
    std::vector<std::vector<std::string>> rows;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string>& cells = rows.emplace_back();
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    }
    return rows;
}

// The first column (the record number) of every record row of a shipped catalogue.
inline std::vector<int> ShippedRecordNumbers(const std::string& catalogue) {
    std::vector<int> numbers;
    for (const std::vector<std::string>& cells : ShippedRecordRows(catalogue))
        numbers.push_back(std::stoi(cells.front()));
    return numbers;
}

}  // namespace Platform::Testing
