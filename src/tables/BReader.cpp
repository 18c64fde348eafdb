/*
 * Base answers for records: registering succeeds and the number is zero.
 */
#include "tables/BReader.h"

bool BReader::Read(Tables::BinaryReader* reader) {
    return reader != nullptr && !reader->AtEnd();
}

bool BReader::Regist() {
    return true;
}

std::int32_t BReader::NUM() const {
    return 0;
}
