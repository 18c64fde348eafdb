/*
 * Resolves sprite names inside one folder, loading each on first request and keeping it. A name
 * that gives no sprite is not remembered, so asking again tries the load again.
 */
#include "platform/resources/Atlas.h"

#include "platform/core/AssetDirectory.h"
#include "platform/resources/Resources.h"

namespace Platform {

SpritePtr Atlas::Sprite(std::string_view spriteName) const {
    const std::string name(spriteName);
    if (auto found = _sprites.find(name); found != _sprites.end()) return found->second;
    if (!AssetDirectory::IsSafeName(spriteName) || name.find('/') != std::string::npos)
        return nullptr;
    SpritePtr sprite = Resources::LoadSprite(_folder + "/" + name);
    if (sprite) _sprites.emplace(name, sprite);
    return sprite;
}

// Unlike a lookup, this replaces a sprite already kept under the name; a null one is ignored.
void Atlas::Adopt(const std::string& spriteName, SpritePtr sprite) const {
    if (sprite) _sprites[spriteName] = std::move(sprite);
}

}  // namespace Platform
