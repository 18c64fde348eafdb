/*
 * Pins the JSON text that WireFormat writes for requests and answers, the rules by which it reads
 * them back, and the text shown for a result code. Writing is compared as whole strings, so field
 * order and the presence of empty fields are part of what is fixed here. Requests are read
 * strictly, whereas an answer may lack fields or carry extra ones as long as its ResultCode is an
 * integer. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/ResultCode.h"
#include "services/WireFormat.h"

namespace {

using namespace Tessaly::API::UserGameData;

TEST(WireFormatTest, RequestsAreWrittenWithTheirFieldsInOrder) {
    RequestSaveData save;
    save.GameServiceId = "id";
    save.AppUUID = "device";
    // The game data is itself JSON but travels as a string, so its quotes must come out escaped in
    // the expected text below.
    save.GameData = R"({"autoSavedData":[1]})";
    save.Key = "key";
    save.KeyID = 9;
    save.DeviceInfo = {"model", "name", "os"};
    EXPECT_EQ(WireFormat::ToJson(save),
              R"({"GameServiceId":"id","AppUUID":"device","Email":"","Password":"",)"
              R"("GameData":"{\"autoSavedData\":[1]}","Key":"key","KeyID":9,)"
              R"("DeviceInfo":{"DeviceModel":"model","DeviceType":"name","OSType":"os"}})");

    // Email, Password and DeviceInfo stay unset on purpose: a field without a value is still
    // written, as an empty string or an object of empty strings.
    RequestLoadData load;
    load.GameServiceId = "id";
    load.AppUUID = "device";
    load.Key = "key";
    load.KeyID = 9;
    EXPECT_EQ(WireFormat::ToJson(load),
              R"({"GameServiceId":"id","AppUUID":"device","Email":"","Password":"","Key":"key",)"
              R"("KeyID":9,"DeviceInfo":{"DeviceModel":"","DeviceType":"","OSType":""}})");
    EXPECT_EQ(WireFormat::ToJson(ResponseData{4, "no", "x"}),
              R"({"ResultCode":4,"Description":"no","GameData":"x"})");
}

TEST(WireFormatTest, WrittenRequestsReadBackAsTheSameRequests) {
    RequestSaveData save{"id", "device", "", "", "{}", "key", 9, {"m", "t", "o"}};
    const auto read = WireFormat::ParseRequestSaveData(WireFormat::ToJson(save));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GameData, "{}");
    EXPECT_EQ(read->DeviceInfo.OSType, "o");
    // A request lacking fields is refused as a whole rather than filled with defaults, unlike an
    // answer.
    EXPECT_FALSE(WireFormat::ParseRequestLoadData(R"({"GameServiceId":"id"})"));
    // Here KeyID is the text "9" instead of a number, and the DeviceInfo and GameData fields are
    // absent too.
    EXPECT_FALSE(WireFormat::ParseRequestSaveData(
        R"({"GameServiceId":"id","AppUUID":"d","Email":"","Password":"","Key":"k","KeyID":"9"})"));
}

TEST(WireFormatTest, AnAnswerIsReadLeniently_ButOnlyIfItIsAResponseData) {
    struct Case {
        std::string body;
        std::optional<std::int32_t> code;  // nullopt: not a ResponseData
        std::string gameData;
    };
    const std::vector<Case> cases = {
        {R"({"ResultCode":0,"Description":"ok","GameData":"{}"})", 0, "{}"},
        {R"({"ResultCode":4})", 4, ""},
        {R"({"ResultCode":0,"GameData":"{}","Description":null})", 0, "{}"},
        {R"({"ResultCode":1,"GameData":null,"Extra":[1,2]})", 1, ""},
        {R"({"ResultCode":-999})", -999, ""},
        {R"({"ResultCode":123456})", 123456, ""},  // no member, still an answer
        {"", std::nullopt, ""},
        {"<html>502 Bad Gateway</html>", std::nullopt, ""},
        {"[1,2,3]", std::nullopt, ""},
        {R"("SUCCESS")", std::nullopt, ""},
        {"{}", std::nullopt, ""},
        {R"({"status":"ok"})", std::nullopt, ""},
        // Without a result code an answer says nothing, least of all that it succeeded.
        {R"({"Description":"saved"})", std::nullopt, ""},
        {R"({"Description":null})", std::nullopt, ""},
        {R"({"GameData":"{}"})", std::nullopt, ""},
        {R"({"ResultCode":null,"Description":"saved"})", std::nullopt, ""},
        {R"({"ResultCode":"0"})", std::nullopt, ""},
        {R"({"ResultCode":0.5})", std::nullopt, ""},
        {R"({"ResultCode":2147483648})", std::nullopt, ""},
        {R"({"ResultCode":0,"GameData":[1,2]})", std::nullopt, ""},
        {R"({"ResultCode":0,"Description":7})", std::nullopt, ""},
        {R"({"ResultCode":0} trailing)", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const std::optional<ResponseData> read = WireFormat::ParseResponseData(c.body);
        // Both directions are checked at once: a body that must be refused fails here when it is
        // accepted, and the reverse. The body is printed because the loop gives no other hint of
        // which case failed.
        ASSERT_EQ(read.has_value(), c.code.has_value()) << c.body;
        if (!read) continue;
        EXPECT_EQ(read->ResultCode, *c.code) << c.body;
        EXPECT_EQ(read->GameData, c.gameData) << c.body;
    }
}

TEST(ResultCodeTest, ACodeIsShownByItsMemberNameOrItsNumber) {
    EXPECT_EQ(ResultCodeName(ResultCode::NETWORK_ERROR), "NETWORK_ERROR");
    EXPECT_EQ(ResultCodeName(ResultCode::InvalidGameServiceAuth), "InvalidGameServiceAuth");
    EXPECT_EQ(ResultCodeName(-999), "UNKNOWN_ERROR");
    // A number without a member is shown in decimal, sign included, whereas -999 above does have a
    // member.
    EXPECT_EQ(ResultCodeName(8), "8");
    EXPECT_EQ(ResultCodeName(-6), "-6");
}

}  // namespace
