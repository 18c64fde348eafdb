#include "services/WireFormat.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Tessaly::API::UserGameData {
namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;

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

std::optional<Json> ParseObject(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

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

// A required string field of a request.
bool Required(const Json& json, const char* name, std::string& out) {
    const auto it = json.find(name);
    if (it == json.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadDevice(const Json& json, DeviceInfo& device) {
    const auto it = json.find("DeviceInfo");
    if (it == json.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    for (auto [name, field] :
         {std::pair{"DeviceModel", &device.DeviceModel},
          std::pair{"DeviceType", &device.DeviceType}, std::pair{"OSType", &device.OSType}}) {
        const auto f = it->find(name);
        if (f == it->end() || f->is_null()) continue;
        if (!f->is_string()) return false;
        *field = f->get<std::string>();
    }
    return true;
}

template <class Request>
bool ReadCommon(const Json& json, Request& request) {
    const auto keyId = json.find("KeyID");
    return Required(json, "GameServiceId", request.GameServiceId) &&
           Required(json, "AppUUID", request.AppUUID) && Required(json, "Email", request.Email) &&
           Required(json, "Password", request.Password) && Required(json, "Key", request.Key) &&
           keyId != json.end() && ReadInt32(*keyId, request.KeyID) &&
           ReadDevice(json, request.DeviceInfo);
}

}  // namespace

std::string WireFormat::ToJson(const RequestSaveData& request) {
    Ordered json = Ordered::object();
    json["GameServiceId"] = request.GameServiceId;
    json["AppUUID"] = request.AppUUID;
    json["Email"] = request.Email;
    json["Password"] = request.Password;
    json["GameData"] = request.GameData;
    json["Key"] = request.Key;
    json["KeyID"] = request.KeyID;
    json["DeviceInfo"] = DeviceJson(request.DeviceInfo);
    return Dump(json);
}

std::string WireFormat::ToJson(const RequestLoadData& request) {
    Ordered json = Ordered::object();
    json["GameServiceId"] = request.GameServiceId;
    json["AppUUID"] = request.AppUUID;
    json["Email"] = request.Email;
    json["Password"] = request.Password;
    json["Key"] = request.Key;
    json["KeyID"] = request.KeyID;
    json["DeviceInfo"] = DeviceJson(request.DeviceInfo);
    return Dump(json);
}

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
    bool known = false;
    if (const auto it = json->find("ResultCode"); it != json->end() && !it->is_null()) {
        if (!ReadInt32(*it, response.ResultCode)) return std::nullopt;
        known = true;
    }
    for (auto [name, field] : {std::pair{"Description", &response.Description},
                               std::pair{"GameData", &response.GameData}}) {
        const auto it = json->find(name);
        if (it == json->end()) continue;
        known = true;
        if (it->is_null()) continue;
        if (!it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    if (!known) return std::nullopt;
    return response;
}

std::optional<RequestSaveData> WireFormat::ParseRequestSaveData(std::string_view text) {
    const std::optional<Json> json = ParseObject(text);
    RequestSaveData request;
    if (!json || !ReadCommon(*json, request) || !Required(*json, "GameData", request.GameData)) {
        return std::nullopt;
    }
    return request;
}

std::optional<RequestLoadData> WireFormat::ParseRequestLoadData(std::string_view text) {
    const std::optional<Json> json = ParseObject(text);
    RequestLoadData request;
    if (!json || !ReadCommon(*json, request)) return std::nullopt;
    return request;
}

}  // namespace Tessaly::API::UserGameData
