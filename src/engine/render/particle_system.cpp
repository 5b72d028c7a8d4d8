/*
 * Simulates short-lived sprites and adds them to a draw list, tinted and scaled by their age.
 * Starting only arms the emitter; each Update then moves and ages the living particles, drops the
 * expired ones and after that spawns what has fallen due. Particles are simulated in the emitter's
 * own units, and Placement takes them to the world for the bounds and the drawing alike.
 */
#include "engine/render/particle_system.h"

#include <random>

#include "engine/render/draw_list.h"
#include "engine/widgets/canvas.h"

namespace engine {
namespace {

constexpr int kMaxParticles = 1000;
constexpr float kMinDuration = 0.01f;

/// Apart from the game's random source, so that adding a sparkle never changes how a seeded game goes.
struct Dice {
    float Between(Vec2 range) { return Lerp(range.x, range.y, std::uniform_real_distribution<float>()(generator)); }
    float Around(float width) { return Between({-width / 2, width / 2}); }

    std::minstd_rand generator;
};

// Reads a curve of evenly spaced values: {1, 1, 0} at 0.75 is position 1.5, halfway from the
// second value to the third, so 0.5. At 1 the index is already the last one, hence the limit on
// its neighbour. An empty curve gives 1, which changes nothing in a product.
float Sample(const std::vector<float>& values, float part) {
    if (values.empty()) return 1;
    const float position = Clamp01(part) * float(values.size() - 1);
    const size_t index = size_t(position);
    return Lerp(values[index], values[std::min(index + 1, values.size() - 1)], position - float(index));
}

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("playOnEnable", playOnEnable);
    fields("loop", loop);
    fields("duration", duration);
    fields("rate", rate);
    fields("burst", burst);
    fields("realTime", realTime);
    fields("destroyWhenDone", destroyWhenDone);
    fields("sprite", sprite);
    fields("area", area);
    fields("lifetime", lifetime);
    fields("speed", speed);
    fields("direction", direction);
    fields("spread", spread);
    fields("scale", scale);
    fields("rotation", rotation);
    fields("colors", colors);
    fields("spin", spin);
    fields("gravity", gravity);
    fields("drag", drag);
    fields("scaleOverLife", scaleOverLife);
    fields("alphaOverLife", alphaOverLife);
    fields("worldSpace", worldSpace);
    fields("additive", additive);
    fields.Method("Play", this, &ParticleSystem::Play);
    fields.Method("Stop", this, &ParticleSystem::Stop);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) StartEmitting();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Unlike Stop, this drops the living particles at once, so nothing is left to resume when it
    // is enabled again.
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::Play() {
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->StartEmitting();
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->_emitting = false;
}

void ParticleSystem::Clear() {
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->_particles.clear();
}

// The burst waits for the next update, since effects are often moved into place just after they are made.
void ParticleSystem::StartEmitting() {
    // A loop that is already running keeps its rhythm, while a single round starts over with a new
    // burst.
    if (_emitting && loop) return;
    _emitting = true;
    _time = 0;
    _due = float(burst);
}

void ParticleSystem::Update() {
    if (!IsPlaying()) return;
    const float seconds = realTime ? Time::RealDelta() : Time::Delta();
    // Moving comes before emitting, so that new particles are not aged by a frame they were not
    // there for.
    Move(seconds);
    if (_emitting) EmitFor(seconds);
    // Asked again because Move may just have dropped the last particle; the next update would
    // return at the top and never get here.
    if (destroyWhenDone && !IsPlaying()) Destroy(GetObject());
}

void ParticleSystem::EmitFor(float seconds) {
    // Fractions carry over between frames: a rate of 30 at 60 frames a second adds 0.5 each time,
    // which makes one particle every other frame.
    _due += rate * seconds;
    _time += seconds;
    if (_time >= duration) {
        // The time past the end counts towards the next round, and the lower limit keeps the
        // period above zero.
        _time = Repeat(_time, std::max(duration, kMinDuration));
        _emitting = loop;
        if (loop) _due += float(burst);
    }
    const int count = FloorToInt(_due);
    _due -= float(count);
    // The whole count has already left the debt, so what exceeds the limit is lost, not postponed:
    // with 990 alive and 25 due, 10 appear.
    Emit(std::min(count, kMaxParticles - ParticleCount()));
}

void ParticleSystem::Emit(int count) {
    Dice& dice = Service<Dice>();
    for (int i = 0; i < count; ++i) {
        // The braces evaluate in order, so moving a member changes which random number each one
        // gets. The lifetime stays above zero because ages are divided by it later.
        _particles.push_back({
            .anchor = Position(),
            .position = {dice.Around(area.x), dice.Around(area.y)},
            .velocity = Rotated({dice.Between(speed), 0}, direction + dice.Around(spread)),
            .angle = dice.Between(rotation),
            .spin = dice.Between(spin),
            .scale = dice.Between(scale),
            .age = 0,
            .lifetime = std::max(dice.Between(lifetime), kMinDuration),
            .color = colors.empty() ? Color() : colors[dice.generator() % colors.size()],
        });
    }
}

void ParticleSystem::Move(float seconds) {
    // Exponential decay slows equally at any frame rate: two steps of half a second multiply to
    // the factor of one whole second.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : _particles) {
        particle.velocity = (particle.velocity + gravity * seconds) * slowing;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.age += seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

Affine ParticleSystem::Placement(const Particle& particle) const {
    Affine emitter = GetObject()->LocalToWorld();
    // Only the origin is the old one; turning or scaling the object still affects particles
    // already in flight.
    if (worldSpace) emitter.origin = particle.anchor;
    const float size = particle.scale * Sample(scaleOverLife, particle.age / particle.lifetime);
    return emitter * Affine::From(particle.position, particle.angle, Vec2(size));
}

Rect ParticleSystem::Bounds() const {
    Rect bounds = Rect::FromCenter(Position(), {});
    for (const Particle& particle : _particles) bounds = bounds.Including(Placement(particle).origin);
    return bounds;
}

bool ParticleSystem::IsDrawnBy(const Camera& camera) const {
    return Renderer::IsDrawnBy(camera) && !Canvas::RootOf(GetObject());
}

void ParticleSystem::Draw(DrawList& list) { DrawTinted(list, Color::White()); }

void ParticleSystem::DrawTinted(DrawList& list, Color tint) const {
    if (!sprite) return;
    list.SetAdditive(additive);
    for (const Particle& particle : _particles) {
        Color shade = tint * color * particle.color;
        shade.a *= Sample(alphaOverLife, particle.age / particle.lifetime);
        list.AddSprite(*sprite, Placement(particle), shade);
    }
    // The list keeps its blend mode for whatever is added next, so it has to be put back.
    list.SetAdditive(false);
}

}  // namespace engine
