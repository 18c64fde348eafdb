/*
 * Writes the cloud-save records as JSON text and reads them back, with an empty optional for text
 * it refuses. Writers build an ordered object and pass it to Dump. Readers start at ParseObject
 * and go field by field through ReadField, whose separate outcomes for absent, null and wrongly
 * typed values let requests and answers follow different rules.
 */
#include "services/WireFormat.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Tessaly::API::UserGameData {
namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;

// Ordered keeps keys as inserted, where plain Json would sort them by name, so the order of these
// assignments is the order in the text.
Ordered DeviceJson(const DeviceInfo& device) {
    Ordered json = Ordered::object();
    json["DeviceModel"] = device.DeviceModel;
    json["DeviceType"] = device.DeviceType;
    json["OSType"] = device.OSType;
    return json;
}

// Strings the peer sent may hold anything; what is not UTF-8 is written as U+FFFD rather
// than failing the whole text.
std::string Dump(const Ordered& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Valid JSON that is not an object, such as [1] or null, is refused like malformed text, so
// callers can look up fields in the result straight away.
std::optional<Json> ParseObject(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so each kind is
// compared in its own type before it is narrowed: 2147483647 passes, 2147483648 fails in the first
// branch and -2147483649 in the second. A float such as 1.0 fails at once. On false, `out` is
// untouched.
bool ReadInt32(const Json& value, std::int32_t& out) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
    } else {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
    }
    out = value.get<std::int32_t>();
    return true;
}

// How a field of a received object reads: left out, null, read into its place, or of
// another type than its place (which refuses the whole text).
enum class Field { Absent, Null, Read, WrongType };

// The overload is picked by the type of the record's field, and nothing is converted: the number 5
// does not read as the text "5".
bool ReadValue(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

bool ReadValue(const Json& value, std::int32_t& out) {
    return ReadInt32(value, out);
}

// `out` changes only when the result is Read; otherwise the record keeps its default, and the
// caller decides whether the gap matters.
template <class T>
Field ReadField(const Json& object, const char* name, T& out) {
    const auto it = object.find(name);
    if (it == object.end()) return Field::Absent;
    if (it->is_null()) return Field::Null;
    return ReadValue(*it, out) ? Field::Read : Field::WrongType;
}

// A field a request must carry.
template <class T>
bool Required(const Json& json, const char* name, T& out) {
    return ReadField(json, name, out) == Field::Read;
}

// Looser than Required: a missing or null DeviceInfo passes, as do missing or null fields inside
// it. Only a value that is not an object, or a field that is not a string, fails.
bool ReadDevice(const Json& json, DeviceInfo& device) {
    const auto it = json.find("DeviceInfo");
    if (it == json.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    for (auto [name, field] :
         {std::pair{"DeviceModel", &device.DeviceModel},
          std::pair{"DeviceType", &device.DeviceType}, std::pair{"OSType", &device.OSType}}) {
        if (ReadField(*it, name, *field) == Field::WrongType) return false;
    }
    return true;
}

// The fields of both requests in their order; GameData only where the request has it.
template <class Request>
Ordered RequestJson(const Request& request) {
    Ordered json = Ordered::object();
    json["GameServiceId"] = request.GameServiceId;
    json["AppUUID"] = request.AppUUID;
    json["Email"] = request.Email;
    json["Password"] = request.Password;
    if constexpr (requires { request.GameData; }) json["GameData"] = request.GameData;
    json["Key"] = request.Key;
    json["KeyID"] = request.KeyID;
    json["DeviceInfo"] = DeviceJson(request.DeviceInfo);
    return json;
}

// A required text must be present but may be empty: "Email": "" passes, while "Email": null is
// refused.
template <class Request>
std::optional<Request> ParseRequest(std::string_view text) {
    const std::optional<Json> json = ParseObject(text);
    if (!json) return std::nullopt;
    Request request;
    const bool complete =
        Required(*json, "GameServiceId", request.GameServiceId) &&
        Required(*json, "AppUUID", request.AppUUID) && Required(*json, "Email", request.Email) &&
        Required(*json, "Password", request.Password) && Required(*json, "Key", request.Key) &&
        Required(*json, "KeyID", request.KeyID) && ReadDevice(*json, request.DeviceInfo);
    if (!complete) return std::nullopt;
    // The test is settled at compile time for each record type, so a GameData sent with a load
    // request is ignored like any unknown field.
    if constexpr (requires { request.GameData; }) {
        if (!Required(*json, "GameData", request.GameData)) return std::nullopt;
    }
    return request;
}

}  // namespace

std::string WireFormat::ToJson(const RequestSaveData& request) {
    return Dump(RequestJson(request));
}

std::string WireFormat::ToJson(const RequestLoadData& request) {
    return Dump(RequestJson(request));
}

// Empty texts are written as "" rather than left out.
std::string WireFormat::ToJson(const ResponseData& response) {
    Ordered json = Ordered::object();
    json["ResultCode"] = response.ResultCode;
    json["Description"] = response.Description;
    json["GameData"] = response.GameData;
    return Dump(json);
}

std::optional<ResponseData> WireFormat::ParseResponseData(std::string_view text) {
    const std::optional<Json> json = ParseObject(text);
    if (!json) return std::nullopt;
    ResponseData response;
    const Field fields[] = {ReadField(*json, "ResultCode", response.ResultCode),
                            ReadField(*json, "Description", response.Description),
                            ReadField(*json, "GameData", response.GameData)};
    bool known = false;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        // One wrongly typed field refuses the whole answer, even when the others were read.
        if (fields[i] == Field::WrongType) return std::nullopt;
        // A null result code says nothing; a null text still says the answer is one.
        known = known || fields[i] == Field::Read || (i > 0 && fields[i] == Field::Null);
    }
    if (!known) return std::nullopt;
    return response;
}

std::optional<RequestSaveData> WireFormat::ParseRequestSaveData(std::string_view text) {
    return ParseRequest<RequestSaveData>(text);
}

std::optional<RequestLoadData> WireFormat::ParseRequestLoadData(std::string_view text) {
    return ParseRequest<RequestLoadData>(text);
}

}  // namespace Tessaly::API::UserGameData
