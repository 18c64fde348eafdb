#pragma once
// The result of a cloud-save request: made by the service, or made locally by the client when
// no usable answer came back (the negative codes above SERVER_ERROR).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessaly::API::UserGameData {

enum class ResultCode : std::int32_t {
    UNKNOWN_ERROR = -999,
    INTERNAL_ERROR = -5,
    SERVER_ERROR = -4,
    RESPONSE_ERROR = -3,
    HTTP_ERROR = -2,
    NETWORK_ERROR = -1,
    SUCCESS = 0,
    EmptyGameData = 1,
    InvalidGameServiceID = 2,
    InvalidGameServiceAuthID = 3,
    InvalidGameServiceAuth = 4,
    InvalidAccount = 5,
    RequestInvalid = 6,
    ConnectionOverflow = 7,
};

// The member's name ("NETWORK_ERROR"), or the number for a value that is no member: what the
// settings screen shows the player.
std::string ResultCodeName(std::int32_t value);
inline std::string ResultCodeName(ResultCode code) {
    return ResultCodeName(static_cast<std::int32_t>(code));
}

}  // namespace Tessaly::API::UserGameData
