#pragma once

#include "engine/engine.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class RenderDevice;
class Renderer;

/// Knows the enabled cameras and renderers, and paints them when the host asks.
class RenderSystem : public System, public Tracked {
public:
    RenderSystem();

    /// Paints the cameras' textures, the other active displays and then the screen.
    void Paint(RenderDevice& device);

    /// In the order they draw.
    const std::vector<Camera*>& Cameras();

    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void WatchVisibility(Renderer* renderer);
    /// The page is taken off the card whenever unused assets are released while it is not being drawn.
    void WatchPage(std::weak_ptr<Texture> page);

private:
    struct Entry {
        uint64_t key;
        Renderer* renderer;
    };

    void OnPhase(Phase phase) override;
    void ReleaseIdlePages();
    void Sort();
    void RadixSort();
    /// Into a texture, or onto a display's screen when there is none.
    void Collect(const Texture* target, int display);
    void Collect(const Camera& camera);
    void Collect(Renderer& renderer);

    std::vector<Camera*> _cameras;
    /// Oldest first.
    std::vector<Renderer*> _renderers;
    std::vector<Handle<Renderer>> _watched;
    std::vector<std::weak_ptr<Texture>> _pages;

    std::vector<Entry> _order;
    std::vector<Entry> _scratch;
    DrawList _list;
};

}  // namespace engine
