#pragma once
// A text drawn in the node's rectangle by the text facility. The graphic's colour gives the
// text's colour (rich-text colour tags still win inside their span) and its alpha fades it.
// Its layout is in canvas units; its pixels are rendered at the painter's pixels per unit.
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/TextStyle.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class TextSystem;

class Text : public Graphic {
public:
    explicit Text(std::string name = "Text", std::string text = {});
    Text(const Text&) = default;

    const std::string& String() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // The style's colour is ignored: the graphic's colour stands in for it.
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style) { _style = style; }
    void SetFont(std::string font) { _style.font = std::move(font); }
    void SetFontSize(float size) { _style.size = size; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
    void SetWrap(bool wrap) { _style.wrap = wrap; }

    // The width of the widest line when nothing wraps.
    float PreferredWidth() const;
    // The same for another string in this text's style (where a caret stands in a field).
    float PreferredWidthOf(std::string_view text) const;
    // The height of the text wrapped at the rectangle's width, or at a given width.
    float PreferredHeight() const;
    float PreferredHeightAt(float width) const;

    // The facility the text measures and renders with; the shared one unless set (a test
    // may give its own).
    void SetTextSystem(TextSystem* system) { _system = system; }
    TextSystem& System() const;

    void Draw(Painter& painter, const DrawContext& context) const override;

protected:
    std::unique_ptr<Node> CloneSelf() const override;

private:
    TextStyle DrawnStyle() const;

    std::string _text;
    TextStyle _style;
    TextSystem* _system = nullptr;
};

}  // namespace Platform
