// libFuzzer target: any bytes, read as a table file of any record kind. A DataError is the
// expected answer to bad bytes; a crash, a sanitizer report, another exception or a huge
// allocation is a bug.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/Errors.h"
#include "tables/BinaryReader.h"
#include "tables/Table.h"
#include "tables/TableFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto kinds = static_cast<std::uint8_t>(Tables::RecordKindCount);
    const auto kind = static_cast<Tables::RecordKind>(data[0] % kinds);
    Table::ResetForTests();
    Tables::BinaryReader reader(std::span<const std::uint8_t>(data + 1, size - 1));
    try {
        Tables::ParseStepOf(kind)(reader);
    } catch (const Platform::DataError&) {
    }
    Table::ResetForTests();
    return 0;
}
