#include <utility>

#include "tables/FieldReader.h"
#include "tables/Table.h"
#include "tables/Tag.h"

// Regist hands the record over to its dictionary: the parse step makes a fresh record for
// every entry, so moving saves a copy of every string of the table.

bool Achievement::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool Achievement::Regist() {
    Table::Achievement.Add(num, std::move(*this));
    return true;
}

bool Character::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool Character::Regist() {
    Table::Character.Add(num, std::move(*this));
    return true;
}

bool CharacterList::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool CharacterList::Regist() {
    Table::CharacterList.Add(num, std::move(*this));
    return true;
}

bool ChatData::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool ChatData::Regist() {
    Table::ChatData.Add(num, std::move(*this));
    return true;
}

bool ChatLanguage::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool ChatLanguage::Regist() {
    Table::ChatLanguage.Add(num, std::move(*this));
    return true;
}

bool Credit::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool Credit::Regist() {
    Table::Credit.Add(num, std::move(*this));
    return true;
}

bool End::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool End::Regist() {
    Table::End.Add(num, std::move(*this));
    return true;
}

bool History::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool History::Regist() {
    Table::History.Add(num, std::move(*this));
    return true;
}

bool Language::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool Language::Regist() {
    Table::Language.Add(num, std::move(*this));
    return true;
}

bool PR::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool PR::Regist() {
    Table::PR.Add(Num, std::move(*this));
    return true;
}

bool Prologue::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool Prologue::Regist() {
    Table::Prologue.Add(num, std::move(*this));
    return true;
}

bool Route::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool Route::Regist() {
    Table::Route.Add(num, std::move(*this));
    return true;
}

bool SourceList::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool SourceList::Regist() {
    Table::SourceList.Add(Num, std::move(*this));
    return true;
}

bool Timeline::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool Timeline::Regist() {
    Table::Timeline.Add(num, std::move(*this));
    return true;
}

bool Tag::Read(Tables::BinaryReader* reader) {
    return Tables::ReadRecord(*this, reader);
}

bool Tag::Regist() {
    return true;
}
