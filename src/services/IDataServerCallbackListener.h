#pragma once
// Who waits for a cloud-save answer (the settings screen): called once per request sent, on
// the main thread, after the request ended.
#include "services/WireRecords.h"

namespace Corvane::Utility {

class IDataServerCallbackListener {
public:
    virtual ~IDataServerCallbackListener() = default;
    virtual void OnSaveComplete(const Tessaly::API::UserGameData::ResponseData& responseData) = 0;
    virtual void OnLoadComplete(const Tessaly::API::UserGameData::ResponseData& responseData) = 0;
};

}  // namespace Corvane::Utility
