/*
 * Gives the text for a result number by switching over the enum's members, with the decimal number
 * as the fallback.
 */
#include "services/ResultCode.h"

namespace Tessaly::API::UserGameData {

std::string ResultCodeName(std::int32_t value) {
    // The enum's underlying type is fixed as int32_t, so the cast is defined for every input: 42
    // matches no case, leaves the switch and returns as "42". With no default label, a compiler
    // that warns about unhandled enumerators can point out a member added to ResultCode but not
    // here.
    switch (static_cast<ResultCode>(value)) {
        case ResultCode::UNKNOWN_ERROR:
            return "UNKNOWN_ERROR";
        case ResultCode::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case ResultCode::SERVER_ERROR:
            return "SERVER_ERROR";
        case ResultCode::RESPONSE_ERROR:
            return "RESPONSE_ERROR";
        case ResultCode::HTTP_ERROR:
            return "HTTP_ERROR";
        case ResultCode::NETWORK_ERROR:
            return "NETWORK_ERROR";
        case ResultCode::SUCCESS:
            return "SUCCESS";
        case ResultCode::EmptyGameData:
            return "EmptyGameData";
        case ResultCode::InvalidGameServiceID:
            return "InvalidGameServiceID";
        case ResultCode::InvalidGameServiceAuthID:
            return "InvalidGameServiceAuthID";
        case ResultCode::InvalidGameServiceAuth:
            return "InvalidGameServiceAuth";
        case ResultCode::InvalidAccount:
            return "InvalidAccount";
        case ResultCode::RequestInvalid:
            return "RequestInvalid";
        case ResultCode::ConnectionOverflow:
            return "ConnectionOverflow";
    }
    return std::to_string(value);
}

}  // namespace Tessaly::API::UserGameData
