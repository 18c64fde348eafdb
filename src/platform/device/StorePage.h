#pragma once
// Opens the game's page in the app store. On a phone the store's own address (a "market:"
// link) opens the store app; a desktop has no handler for such an address, so the same page
// of the store's web site is opened instead.
#include <string>
#include <string_view>

namespace Platform {

class StorePage {
public:
    // Opens appUrl when the system can open it, else webUrl. Returns the address handed to
    // the system, or an empty text when neither could be opened.
    static std::string Open(std::string_view appUrl, std::string_view webUrl);
};

}  // namespace Platform
