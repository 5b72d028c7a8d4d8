/*
 * Adds the engine's component types to a registry, each under a text name, and then lets the
 * widget system add its own to the same registry.
 */
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/video/video_player.h"
#include "engine/widgets/widget_system.h"

namespace engine {

// Each name repeats its C++ type but is a separate string, so renaming a class does not rename the
// component. A new component outside the widgets needs its header above and a line here.
void RegisterEngineComponents(Registry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<SpriteRenderer>("SpriteRenderer");
    registry.Add<LineRenderer>("LineRenderer");
    registry.Add<WorldText>("WorldText");
    registry.Add<ParticleSystem>("ParticleSystem");

    registry.Add<Animator>("Animator");
    registry.Add<SkeletonAnimation>("SkeletonAnimation");
    registry.Add<SkeletonRenderer>("SkeletonRenderer");
    registry.Add<SkeletonGraphic>("SkeletonGraphic");
    registry.Add<CircleCollider>("CircleCollider");
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<PolygonCollider>("PolygonCollider");

    registry.Add<AudioSource>("AudioSource");
    registry.Add<VideoPlayer>("VideoPlayer");

    // Widget types are listed in a function of their own, so they are not repeated here.
    RegisterWidgetComponents(registry);
}

}  // namespace engine
