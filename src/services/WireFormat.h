#pragma once
// The JSON texts of the cloud-save records. Writing keeps each record's field order; reading
// an answer is lenient the way the service's own clients have always been (absent text fields
// keep their defaults, unknown ones are ignored) but refuses a text that is not a ResponseData at
// all or carries no result code, so that a proxy's error page or a stray JSON document never
// passes for a success.
// Reading a request is strict: the service takes nothing it would have to guess at.
#include <optional>
#include <string>
#include <string_view>

#include "services/WireRecords.h"

namespace Tessaly::API::UserGameData {

class WireFormat {
public:
    static std::string ToJson(const RequestSaveData& request);
    static std::string ToJson(const RequestLoadData& request);
    static std::string ToJson(const ResponseData& response);

    // nullopt unless the text is a JSON object with a ResultCode that is a 32-bit integer and
    // the other fields, where present, of their type: Description and GameData strings (null
    // reads as absent).
    static std::optional<ResponseData> ParseResponseData(std::string_view text);

    // nullopt unless the text is a JSON object with every field of the request, each of its
    // type (DeviceInfo's fields may be absent).
    static std::optional<RequestSaveData> ParseRequestSaveData(std::string_view text);
    static std::optional<RequestLoadData> ParseRequestLoadData(std::string_view text);
};

}  // namespace Tessaly::API::UserGameData
