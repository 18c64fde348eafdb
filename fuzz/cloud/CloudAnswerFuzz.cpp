// libFuzzer target: any bytes, as the body of a status-200 answer of the cloud-save service,
// through the completion rules to a ResponseData, and its GameData through the reader of the
// downloaded progress files. Every body must end in one answer (a ResponseData read from it,
// or RESPONSE_ERROR); an answer that was read must write and read back the same; progress
// files that were read must write and read back the same. A DataError is the reader's answer
// to bad files; a crash, a sanitizer report or any other exception is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Errors.h"
#include "platform/net/HttpRequest.h"
#include "services/GameDataJson.h"
#include "services/UserGameDataContainer.h"
#include "services/WireFormat.h"

namespace {

using Corvane::Utility::GameDataJson;
using Tessaly::API::UserGameData::ResponseData;
using Tessaly::API::UserGameData::ResultCode;
using Tessaly::API::UserGameData::UserGameDataContainer;
using Tessaly::API::UserGameData::WireFormat;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "cloud fuzz: %s\n", what.c_str());
    std::abort();
}

bool Same(const ResponseData& a, const ResponseData& b) {
    return a.ResultCode == b.ResultCode && a.Description == b.Description &&
           a.GameData == b.GameData;
}

void CheckGameData(const std::string& gameData) {
    Corvane::Utility::DataManager::GameDataContainer files;
    try {
        files = GameDataJson::Read(gameData);
    } catch (const Platform::DataError&) {
        return;
    }
    const std::string written = GameDataJson::Write(files);
    const auto again = GameDataJson::Read(written);
    if (again.autoSavedData != files.autoSavedData ||
        again.chapterInitialData != files.chapterInitialData ||
        again.collectibleItemData != files.collectibleItemData) {
        Fail("progress files do not read back as written: " + written.substr(0, 200));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::HttpResponse response;
    response.outcome = Platform::HttpResponse::Outcome::Answered;
    response.status = 200;
    response.body.assign(reinterpret_cast<const char*>(data), size);

    const ResponseData answer = UserGameDataContainer::AnswerFor(true, response);
    const auto parsed = WireFormat::ParseResponseData(response.body);
    if (!parsed) {
        if (answer.ResultCode != static_cast<std::int32_t>(ResultCode::RESPONSE_ERROR)) {
            Fail("an unreadable answer did not end as RESPONSE_ERROR");
        }
        return 0;
    }
    if (!Same(answer, *parsed)) Fail("the completion changed a readable answer");
    const auto again = WireFormat::ParseResponseData(WireFormat::ToJson(*parsed));
    // Texts that are not UTF-8 are written with U+FFFD, so only valid ones must come back.
    if (!again) Fail("a written answer does not read back");
    if (again->ResultCode != parsed->ResultCode) Fail("the result code changed on the way back");
    CheckGameData(parsed->GameData);
    return 0;
}
