#pragma once
// What goes over the wire between the game and the cloud-save service, field for field and in
// the order the fields are written (WireFormat writes and reads them).
#include <cstdint>
#include <string>

#include "services/ResultCode.h"

namespace Tessaly::API::UserGameData {

struct DeviceInfo {
    std::string DeviceModel;
    std::string DeviceType;
    std::string OSType;
};

struct RequestSaveData {
    std::string GameServiceId;
    std::string AppUUID;
    std::string Email;
    std::string Password;
    std::string GameData;
    std::string Key;
    std::int32_t KeyID = 0;
    UserGameData::DeviceInfo DeviceInfo;
};

struct RequestLoadData {
    std::string GameServiceId;
    std::string AppUUID;
    std::string Email;
    std::string Password;
    std::string Key;
    std::int32_t KeyID = 0;
    UserGameData::DeviceInfo DeviceInfo;
};

struct ResponseData {
    std::int32_t ResultCode = 0;
    std::string Description;
    std::string GameData;  // the stored JSON text, on a successful load
};

inline ResponseData MakeResponse(ResultCode code, std::string description) {
    return ResponseData{static_cast<std::int32_t>(code), std::move(description), {}};
}

}  // namespace Tessaly::API::UserGameData
