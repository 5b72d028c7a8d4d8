#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// Emits sprites that fly, turn and fade. A Vec2 called a range is [least, most], drawn anew for each particle.
/// Lengths are in the object's units.
class ParticleSystem : public Renderer {
public:
    // When it emits
    bool playOnEnable = true;
    bool loop = false;
    float duration = 1;
    /// Particles a second.
    float rate = 0;
    /// Particles at the start of each round.
    int burst = 0;
    bool realTime = false;
    /// Destroys the object once it has stopped and the last particle is gone.
    bool destroyWhenDone = false;

    // How a particle starts
    Asset<Sprite> sprite;
    /// The size of the box around the object that particles start in.
    Vec2 area;
    Vec2 lifetime{1, 1};
    Vec2 speed{1, 1};
    /// Degrees anticlockwise from the right, and the width of the fan around that.
    float direction = 90;
    float spread = 360;
    /// Times the sprite's own size.
    Vec2 scale{1, 1};
    Vec2 rotation;
    /// One of these tints each particle.
    std::vector<Color> colors;

    // How it goes on
    /// Degrees a second.
    Vec2 spin;
    Vec2 gravity;
    float drag = 0;
    /// Values spread evenly over a particle's life.
    std::vector<float> scaleOverLife{1};
    std::vector<float> alphaOverLife{1, 1, 0};
    /// Particles stay behind when the object moves.
    bool worldSpace = true;
    bool additive = false;

    void Describe(Fields& fields) override;

    // These three reach the systems below this one too.
    void Play();
    /// Emits no more; the particles live out their time.
    void Stop();
    void Clear();

    bool IsEmitting() const { return _emitting; }
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return Count(_particles); }

    Rect Bounds() const override;
    void Draw(DrawList& list) override;
    /// Below a canvas it is left to that, which draws it among its widgets with DrawTinted.
    bool IsDrawnBy(const Camera& camera) const override;
    void DrawTinted(DrawList& list, Color tint) const;

private:
    struct Particle {
        Vec2 anchor;  ///< Where the object stood at its birth.
        Vec2 position;
        Vec2 velocity;
        float angle;
        float spin;
        float scale;
        float age;
        float lifetime;
        Color color;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void StartEmitting();
    void EmitFor(float seconds);
    void Emit(int count);
    void Move(float seconds);
    Affine Placement(const Particle& particle) const;

    std::vector<Particle> _particles;
    bool _emitting = false;
    float _time = 0;
    float _due = 0;
};

}  // namespace engine
