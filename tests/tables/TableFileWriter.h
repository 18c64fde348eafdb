/*
 * Turns records built in a test into table file bytes with TableBytes and stores them with
 * WriteFile, while ChatNode and ChatText make small records to feed in.
 */
#pragma once
// Test helpers: table file bytes from records, and a temporary asset directory.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tables/BinaryWriter.h"
#include "tables/FieldWriter.h"
#include "tables/Table.h"

namespace Platform::Testing {

// Records follow each other without a header, so an empty list gives an empty file.
template <class R>
std::vector<std::uint8_t> TableBytes(const std::vector<R>& records) {
    Tables::BinaryWriter writer;
    for (const R& record : records) Tables::WriteRecord(record, writer);
    return writer.Take();
}

// The folder must exist already; an earlier file of that name is replaced whole.
inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline ChatData ChatNode(std::int32_t num, std::vector<std::uint32_t> next = {}) {
    ChatData node;
    node.num = num;
    node.type = 1;
    node.nextIndices = std::move(next);
    return node;
}

inline ChatLanguage ChatText(std::int32_t num, std::string content) {
    ChatLanguage text;
    text.num = num;
    text.content = std::move(content);
    return text;
}

}  // namespace Platform::Testing
