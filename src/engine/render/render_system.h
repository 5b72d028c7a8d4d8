#pragma once

#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class RenderDevice;
class Renderer;

/// Knows the enabled cameras and renderers, and paints them when the host asks.
class RenderSystem : public System, public Tracked {
public:
    RenderSystem();

    /// Paints the other active displays, the cameras' textures that the screen shows, and then the screen.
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
        /// In `_quads`, or -1 for a renderer that draws itself.
        int quad;
    };
    // Keys are sorted a byte at a time, from the lowest; above the overlay bit they are all zero.
    static constexpr size_t kDigitBits = 8;
    static constexpr size_t kDigits = 7;
    static constexpr size_t kBuckets = size_t(1) << kDigitBits;
    static constexpr uint64_t kDigitMask = kBuckets - 1;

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
    std::vector<PlainQuad> _quads;
    std::vector<Entry> _scratch;
    /// Where the overlays begin in the order; they paint last.
    size_t _overlaysFrom = 0;
    /// How many keys hold each value of each digit.
    std::array<std::array<uint32_t, kBuckets>, kDigits> _counts;
    DrawList _list;
    /// One for each camera texture, in the order of painting.
    std::vector<DrawList> _targetLists;
};

}  // namespace engine
