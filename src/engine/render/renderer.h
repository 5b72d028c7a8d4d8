#pragma once

#include "engine/engine.h"

namespace engine {

class Camera;
class DrawList;
class Texture;

/// All that a renderer that is one picture draws, gathered while the renderers are sorted: the pass in the order of
/// drawing then reads these few bytes instead of the renderer and its object.
struct PlainQuad {
    Affine placement;
    Rect rect;
    Rect uv;
    Color color;
    Texture* texture = nullptr;
    float whiteFill = 0;
    int layer = 0;
    bool additive = false;
};

/// Something that is drawn while it is enabled. A camera paints by rising sorting order, then from far (high z) to
/// near, then oldest first. A subclass that overrides OnEnable or OnDisable calls these.
class Renderer : public Component {
public:
    /// Multiplies what is drawn.
    Color color;
    int sortingOrder = 0;
    /// Added to its depth for painting alone: a small one puts it behind what stands at the same depth.
    float depthBias = 0;
    /// Blends it towards white, from 0 to 1.
    float whiteFill = 0;

    void Describe(Fields& fields) override;

    /// Around what it draws, in world units.
    virtual Rect Bounds() const = 0;
    /// Adds its shapes. It must not run game code or change the scene; a headless host rarely calls it at all.
    virtual void Draw(DrawList& list) = 0;
    /// An overlay belongs to no camera: it is drawn after them all, by sorting order, in screen pixels.
    virtual bool IsOverlay() const { return false; }
    /// By default, every camera that sees its object's layer.
    virtual bool IsDrawnBy(const Camera& camera) const;
    /// For a renderer that draws one upright picture for every camera that sees its layer: fills `quad` with what
    /// `Draw` would add, and says so.
    virtual bool GatherQuad(PlainQuad& /*quad*/) const { return false; }

    /// Whether it is enabled and within some camera's view.
    bool IsVisible() const;
    /// Raised at the end of a frame's drawing when IsVisible has changed, and with false when a visible renderer is
    /// disabled. Only renderers for which this was called are watched.
    Event<bool>& VisibilityChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    void NoteVisibility(bool visible);

    bool _wasVisible = false;
    std::unique_ptr<Event<bool>> _visibilityChanged;
};

}  // namespace engine
