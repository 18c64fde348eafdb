#pragma once
// One frame's drawing kept as a list: every painter call of every node, in order, with the
// clip it was made under. The next frame's list, compared with it, tells what changed on
// screen, whatever changed it (a node moved, recoloured, faded, shown, hidden, added,
// removed or given another sprite or text), so a window redraws and presents only that.
#include <cstdint>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/ui/Painter.h"

namespace Platform {

struct DrawCommand {
    enum class Kind : std::uint8_t { Fill, Surface };
    Kind kind = Kind::Fill;
    Quad quad;
    Color color;
    SurfacePtr surface;  // Surface only: its pixels never change once shown
    PixelRect source;
    bool clipped = false;
    Rect clip;    // screen space, when clipped
    Rect bounds;  // what the command may touch: the quad's bounds inside its clip

    // The same call: draws the same pixels in the same place.
    bool SameAs(const DrawCommand& other) const;
};

class DrawList final : public Painter {
public:
    // What one node drew: its commands, first to first + count, and their bounds.
    struct Span {
        const Node* node = nullptr;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        Rect bounds;
    };

    // Records the tree's drawing (DrawTree) in place of what the list held; texts are
    // rendered for `pixelsPerUnit` target pixels per canvas unit.
    void Record(const Node& root, float pixelsPerUnit = 1.0f);

    // Where the screen differs between the frame `before` recorded and this one, in screen
    // space: for each node whose drawing changed, its old and its new bounds; for a node
    // that appeared or went, its bounds; for nodes drawn in another order, theirs. Empty
    // when both frames look the same.
    std::vector<Rect> ChangesSince(const DrawList& before) const;

    // Draws the commands that touch `region` (screen space) into a painter, each under the
    // clip it was recorded with. The caller confines the painter to the region: a command
    // whose bounds only graze it is drawn whole, which is harmless there.
    void Replay(Painter& painter, const Rect& region) const;
    // Draws every command.
    void ReplayAll(Painter& painter) const;

    const std::vector<DrawCommand>& Commands() const { return _commands; }
    const std::vector<Span>& Spans() const { return _spans; }

    // --- Painter, for DrawTree while recording ---
    void BeginNode(const Node& node) override { _node = &node; }
    void FillRect(const Quad& quad, Color color) override;
    void DrawSurface(const SurfacePtr& surface, const PixelRect& source, const Quad& quad,
                     Color tint) override;
    void PushClip(const Rect& rect) override { _clips.push_back(rect); }
    void PopClip() override;
    float PixelsPerUnit() const override { return _pixelsPerUnit; }

private:
    void Add(DrawCommand command);
    bool SameSpan(const Span& mine, const DrawList& other, const Span& theirs) const;

    std::vector<DrawCommand> _commands;
    std::vector<Span> _spans;
    std::vector<Rect> _clips;
    const Node* _node = nullptr;
    float _pixelsPerUnit = 1.0f;
};

}  // namespace Platform
