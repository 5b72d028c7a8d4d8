#pragma once

#include "engine/engine.h"

namespace engine {

class Texture;

/// An orthographic view centred on its object. Cameras draw in rising order of depth, each over those before it.
/// A camera sees every z and ignores its object's rotation and scale.
class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 3.6f;
    float depth = 0;
    /// The layers it draws; content lists them by name or number as "layers" or as "hiddenLayers".
    uint32_t cullingMask = Layers::kAll;
    /// Painted first; when clear, what earlier cameras drew shows through.
    Color backgroundColor = Color::Clear();
    /// Its part of the screen or texture, from 0 to 1.
    Rect viewport{{0, 0}, {1, 1}};
    /// Drawn into instead of the screen.
    Asset<Texture> targetTexture;
    /// The display whose screen it draws on, when it has no texture. Nothing is drawn while that display is not active.
    int targetDisplay = 0;
    /// Shown as large as it fits, behind all that the camera draws.
    Asset<Texture> backdrop;

    void Describe(Fields& fields) override;

    /// The first enabled camera tagged "MainCamera".
    static Handle<Camera> Main();

    /// The viewport in pixels of the screen or texture.
    Rect PixelRect() const;
    int PixelWidth() const { return RoundToInt(PixelRect().Width()); }
    int PixelHeight() const { return RoundToInt(PixelRect().Height()); }
    float Aspect() const;
    /// The part of the world that it shows.
    Rect View() const;
    bool SeesLayer(int layer) const { return (cullingMask & Layers::Mask(layer)) != 0; }

    // A screen or viewport point's z is its distance from the camera; a flat point lies at the camera's own z.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const { return ScreenToWorldPoint(Vec3(screen, 0)); }
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 ViewportToWorldPoint(Vec2 point) const { return ViewportToWorldPoint(Vec3(point, 0)); }

private:
    /// A set of layers as content writes it.
    struct LayerList {
        uint32_t mask;
    };
    friend void ReadValue(const Json& json, LayerList& list);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    LayerList _layers{Layers::kAll};
    LayerList _hiddenLayers{0};
};

}  // namespace engine
