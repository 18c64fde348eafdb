#pragma once
// The JSON form of the three progress files exchanged with the cloud save: an object with
// autoSavedData, chapterInitialData and collectibleItemData in this order, each the raw bytes
// of one file as an array of byte values.
#include <string>
#include <string_view>

#include "state/DataManager.h"

namespace Corvane::Utility {

class GameDataJson {
public:
    // A missing file is written as an empty array.
    static std::string Write(const DataManager::GameDataContainer& container);
    // Throws Platform::DataError, saying what is wrong, unless the text is such an object: each
    // field absent, null or an array of integers from 0 to 255. An absent, null or empty array
    // reads as no file. Fields the game does not know are ignored.
    static DataManager::GameDataContainer Read(std::string_view text);
};

}  // namespace Corvane::Utility
