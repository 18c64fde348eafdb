#pragma once
// A folder of pictures used as one atlas: "Images/Thumbnails" + "Anna" is the picture
// Images/Thumbnails/Anna.png. Sprites are loaded on first request (or all at once by an
// asynchronous atlas load) and kept while the atlas is held.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Surface.h"

namespace Platform {

class Atlas {
public:
    explicit Atlas(std::string folder) : _folder(std::move(folder)) {}

    const std::string& Name() const { return _folder; }

    // The sprite of that name, or null when there is none. A name is one file name without
    // its extension; anything with a "/" in it is no sprite of this atlas.
    SpritePtr Sprite(std::string_view spriteName) const;

    // Keeps a sprite loaded elsewhere (the asynchronous load) as this atlas's.
    void Adopt(const std::string& spriteName, SpritePtr sprite) const;
    std::size_t LoadedCount() const { return _sprites.size(); }

private:
    std::string _folder;
    mutable std::unordered_map<std::string, SpritePtr> _sprites;
};

using AtlasPtr = std::shared_ptr<const Atlas>;

}  // namespace Platform
