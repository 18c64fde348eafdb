#include "platform/device/StorePage.h"

#include "platform/device/Device.h"

namespace Platform {

std::string StorePage::Open(std::string_view appUrl, std::string_view webUrl) {
    // Only web and mail links are handed to the desktop, so a store-app link never opens
    // here and the web page stands in for it.
    if (Device::IsOpenableUrl(appUrl) && Device::OpenUrl(appUrl)) return std::string(appUrl);
    if (Device::OpenUrl(webUrl)) return std::string(webUrl);
    return {};
}

}  // namespace Platform
