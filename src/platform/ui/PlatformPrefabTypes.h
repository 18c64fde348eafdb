#pragma once
// The platform's own widgets as prefab types, registered when the type registry is first
// used (PrefabTypes.h).
#include <string>

namespace Platform {

void RegisterPlatformPrefabTypes();

// UI string N through the source the game plugged in (Prefab::SetStringSource); empty
// without one.
std::string PrefabUiString(int code);

}  // namespace Platform
