/*
 * Builds a binary cache key from a text, its style, its box, the pixel density and the locale.
 * Strings go in first, each behind its length, then values as raw bytes, so the key may hold zero
 * bytes and must be compared by its full length.
 */
#include "platform/text/TextCache.h"

#include <cstdint>

namespace Platform {
namespace {

void AppendField(std::string& key, const void* data, std::size_t size) {
    key.append(static_cast<const char*>(data), size);
}

template <typename T>
void AppendValue(std::string& key, const T& value) {
    AppendField(key, &value, sizeof value);
}

void AppendString(std::string& key, std::string_view text) {
    AppendValue(key, text.size());  // length first, so no two inputs share a key
    key.append(text);
}

}  // namespace

std::string TextCacheKey(std::string_view text, const TextStyle& style, float width, float height,
                         float pixelsPerUnit, std::string_view locale) {
    std::string key;
    key.reserve(text.size() + style.font.size() + locale.size() + 64);
    AppendString(key, text);
    AppendString(key, style.font);
    AppendString(key, locale);
    AppendValue(key, style.size);
    const Pixel color = style.color.ToPixel();
    // The colour is reduced to four 8-bit channels first, so colours that come to the same pixel
    // share one entry.
    const std::uint8_t channels[4] = {color.r, color.g, color.b, color.a};
    AppendField(key, channels, sizeof channels);
    AppendValue(key, static_cast<int>(style.horizontalAlign));
    AppendValue(key, static_cast<int>(style.verticalAlign));
    AppendValue(key, style.richText);
    AppendValue(key, style.wrap);
    AppendValue(key, style.lineSpacing);
    AppendValue(key, width);
    AppendValue(key, height);
    AppendValue(key, pixelsPerUnit);
    return key;
}

}  // namespace Platform
