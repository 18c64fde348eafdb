/*
 * Fixes the JSON text for three optional byte files: what is written for a present or missing
 * file, what reads back, and which texts are refused. Bytes are plain numbers from 0 to 255, and a
 * file that is not there is an empty array.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "services/GameDataJson.h"

namespace {

using Corvane::Utility::DataManager;
using Corvane::Utility::GameDataJson;

TEST(GameDataJsonTest, TheThreeFilesAreWrittenInOrderAndAMissingOneAsAnEmptyArray) {
    DataManager::GameDataContainer container;
    container.autoSavedData = Platform::Bytes{0, 127, 255};
    container.collectibleItemData = Platform::Bytes{7};
    // The whole string is compared, so field order and the lack of spaces count too.
    EXPECT_EQ(GameDataJson::Write(container),
              R"({"autoSavedData":[0,127,255],"chapterInitialData":[],"collectibleItemData":[7]})");
    EXPECT_EQ(GameDataJson::Write({}),
              R"({"autoSavedData":[],"chapterInitialData":[],"collectibleItemData":[]})");
}

TEST(GameDataJsonTest, WhatIsWrittenReadsBackAndEmptyOrAbsentMeansNoFile) {
    DataManager::GameDataContainer container;
    container.chapterInitialData = Platform::Bytes{1, 2, 3};
    const auto read = GameDataJson::Read(GameDataJson::Write(container));
    // The unset file was written as [] and must come back unset, not as a file of no bytes.
    EXPECT_FALSE(read.autoSavedData);
    EXPECT_EQ(read.chapterInitialData, container.chapterInitialData);
    EXPECT_FALSE(read.collectibleItemData);
    // A null counts as absent, and an unknown field is passed over without an error.
    const auto sparse = GameDataJson::Read(R"({"autoSavedData":null,"somethingNew":[9]})");
    EXPECT_FALSE(sparse.autoSavedData);
    EXPECT_FALSE(sparse.chapterInitialData);
}

TEST(GameDataJsonTest, AnythingButByteArraysIsRefusedWithAReason) {
    // 256 and -1 lie just outside a byte. 18446744073709551615 is 2^64 - 1, which would turn into
    // 255 if it were merely cut to eight bits. The fourth text is a valid document wrapped in a
    // JSON string.
    const std::vector<std::string> hostile = {
        "",
        "not json",
        "[1,2,3]",
        R"("{\"autoSavedData\":[1]}")",
        R"({"autoSavedData":"AQID"})",
        R"({"autoSavedData":[1,2,256]})",
        R"({"autoSavedData":[-1]})",
        R"({"chapterInitialData":[1.5]})",
        R"({"collectibleItemData":[true]})",
        R"({"collectibleItemData":[[1]]})",
        R"({"autoSavedData":[18446744073709551615]})",
        R"({"autoSavedData":{"0":1}})",
    };
    for (const std::string& text : hostile) {
        EXPECT_THROW(GameDataJson::Read(text), Platform::DataError) << text;
    }
}

}  // namespace
