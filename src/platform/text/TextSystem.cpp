#include "platform/text/TextSystem.h"

#include <map>

#include "platform/text/FontCache.h"
#include "platform/text/FontChain.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/RenderCache.h"
#include "platform/text/TextLayouter.h"
#include "platform/text/TextRenderer.h"

namespace Platform {

struct TextSystem::Impl {
    FontCache fonts;
    LineBreaker breaker;
    TextLayouter layouter{fonts, breaker};
    TextRenderer renderer{layouter};
    RenderCache rendered{256};
    std::string locale = "en";
    // Failed loads are kept too, so a missing font is reported once.
    std::map<std::string, std::shared_ptr<const FontChain>, std::less<>> chains;

    const FontChain* Chain(std::string_view name) {
        auto found = chains.find(name);
        if (found == chains.end())
            found = chains.emplace(std::string(name), FontChain::Load(name)).first;
        return found->second.get();
    }

    TextLayout Layout(std::string_view text, const TextStyle& style, float width, float height) {
        const FontChain* chain = Chain(style.font);
        if (!chain) return {};
        return layouter.Layout(text, style, *chain, locale, width, height);
    }
};

TextSystem::TextSystem() : _impl(std::make_unique<Impl>()) {}

TextSystem::~TextSystem() = default;

TextSystem& TextSystem::Shared() {
    static TextSystem shared;
    return shared;
}

void TextSystem::SetLocale(std::string_view locale) {
    if (locale.empty()) locale = "en";
    if (locale == _impl->locale) return;
    _impl->locale = std::string(locale);
    _impl->breaker.SetLocale(locale);
}

const std::string& TextSystem::Locale() const {
    return _impl->locale;
}

bool TextSystem::HasFont(std::string_view fontName) {
    return _impl->Chain(fontName) != nullptr;
}

float TextSystem::LineHeight(const TextStyle& style) {
    const FontChain* chain = _impl->Chain(style.font);
    return chain ? _impl->layouter.LineHeight(*chain, _impl->locale, style.size) : 0.0f;
}

TextSize TextSystem::Measure(std::string_view text, const TextStyle& style, float width) {
    TextLayout layout = _impl->Layout(text, style, width, 0.0f);
    return {layout.width, layout.height};
}

float TextSystem::PreferredWidth(std::string_view text, const TextStyle& style) {
    return _impl->Layout(text, style, 0.0f, 0.0f).width;
}

float TextSystem::PreferredHeight(std::string_view text, const TextStyle& style, float width) {
    return _impl->Layout(text, style, width, 0.0f).height;
}

TextLayout TextSystem::Layout(std::string_view text, const TextStyle& style, float width,
                              float height) {
    return _impl->Layout(text, style, width, height);
}

RenderedText TextSystem::Render(std::string_view text, const TextStyle& style, float width,
                                float height, float pixelsPerUnit) {
    std::string key = RenderCache::Key(text, style, width, height, pixelsPerUnit, _impl->locale);
    if (auto cached = _impl->rendered.Find(key)) return *cached;
    RenderedText result;
    if (const FontChain* chain = _impl->Chain(style.font)) {
        TextLayout layout =
            _impl->layouter.Layout(text, style, *chain, _impl->locale, width, height);
        result = _impl->renderer.Render(layout, *chain, pixelsPerUnit);
    }
    _impl->rendered.Store(key, result);
    return result;
}

void TextSystem::SetRenderCacheCapacity(std::size_t capacity) {
    _impl->rendered.SetCapacity(capacity);
}

std::size_t TextSystem::RenderCacheSize() const {
    return _impl->rendered.Size();
}

void TextSystem::ClearCaches() {
    _impl->rendered.Clear();
    _impl->fonts.Clear();
    _impl->chains.clear();
}

}  // namespace Platform
