#include <cstdint>
#include <utility>

#include "tables/FieldReader.h"
#include "tables/RecordKinds.h"
#include "tables/Table.h"
#include "tables/Tag.h"

// Every record reads its fields in the order of its Fields(). Regist hands the record over
// to its dictionary: the parse step makes a fresh record for every entry, so moving saves a
// copy of every string of the table.
#define LF_RECORD_OPERATIONS(R, stem, files)                     \
    bool R::Read(Tables::BinaryReader* reader) {                 \
        return Tables::ReadRecord(*this, reader);                \
    }                                                            \
    bool R::Regist() {                                           \
        const std::int32_t number = NUM();                       \
        Tables::DictionaryOf<R>().Add(number, std::move(*this)); \
        return true;                                             \
    }
LF_TABLE_RECORDS(LF_RECORD_OPERATIONS)
#undef LF_RECORD_OPERATIONS

bool Tag::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool Tag::Regist() {
    return true;
}
