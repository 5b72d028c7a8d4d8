/*
 * Gathers the shapes of the enabled renderers into draw lists and hands these to the device. Paint
 * sorts all renderers once, and the passes for textures, displays and the screen then walk that
 * same order. Plain pictures are copied into quads during the sort, while the others draw
 * themselves in each pass that includes them. The passes share one working list, so each result
 * must be painted or swapped away before the next Collect resets it.
 */
#include "engine/render/render_system.h"

#include <bit>

#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Moves sorting orders from -32768 to 32767 up to 0 to 65535, which fill bits 32 to 47 of the key,
// just below the overlay bit.
constexpr int kOrderBias = 1 << 15;
constexpr uint64_t kOverlayBit = uint64_t(1) << 48;

constexpr size_t kLookAhead = 8;

template <int CacheLines>
void Prefetch(const void* start) {
    constexpr int kLineBytes = 64;
    for (int line = 0; line < CacheLines; ++line)
        __builtin_prefetch(static_cast<const char*>(start) + line * kLineBytes);
}

/// A number that rises in the order of painting.
uint64_t SortKey(const Renderer& renderer) {
    const uint64_t order = uint64_t(Clamp(renderer.sortingOrder, -kOrderBias, kOrderBias - 1) + kOrderBias) << 32;
    if (renderer.IsOverlay()) return kOverlayBit | order;
    // Floats sort as integers once the negative ones are turned over. Subtracting from 0 never gives minus zero.
    constexpr uint32_t kSign = 1u << 31;
    // A greater z must give a smaller key, to be painted first: z 5 becomes -5 and then
    // 0x3F5FFFFF, z 0 gives 0x80000000, and z -5 gives 0xC0A00000.
    const uint32_t nearness = std::bit_cast<uint32_t>(0.f - (renderer.Position().z + renderer.depthBias));
    return order | (nearness & kSign ? ~nearness : nearness | kSign);
}

/// Instance ids count downwards.
bool IsOlder(const Component* a, const Component* b) { return a->InstanceId() > b->InstanceId(); }

bool Shows(const DrawList& list, const Texture* texture) {
    return std::any_of(list.Batches().begin(), list.Batches().end(),
                       [texture](const DrawList::Batch& batch) { return batch.texture == texture; });
}

// Keeps the proportions and fits the tighter side: a 4 by 4 picture in a 16 by 9 frame becomes 9
// by 9.
Rect FittedInto(const Rect& frame, Vec2 size) {
    return Rect::FromCenter(frame.Center(), size * std::min(frame.Width() / size.x, frame.Height() / size.y));
}

}  // namespace

RenderSystem::RenderSystem() { Runtime::UnusedReleased().Subscribe(this, &RenderSystem::ReleaseIdlePages); }

void RenderSystem::Add(Camera* camera) { _cameras.push_back(camera); }
void RenderSystem::Remove(Camera* camera) { std::erase(_cameras, camera); }

// Inserting by age rather than at the end puts a re-enabled renderer back in its old place. The
// stable sort relies on this to paint equal keys oldest first.
void RenderSystem::Add(Renderer* renderer) {
    _renderers.insert(std::upper_bound(_renderers.begin(), _renderers.end(), renderer, IsOlder), renderer);
}

void RenderSystem::Remove(Renderer* renderer) {
    const auto found = std::lower_bound(_renderers.begin(), _renderers.end(), renderer, IsOlder);
    if (found != _renderers.end() && *found == renderer) _renderers.erase(found);
}

const std::vector<Camera*>& RenderSystem::Cameras() {
    // Sorted at each call, since a camera's depth can change at any time without notice.
    std::sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : IsOlder(a, b);
    });
    return _cameras;
}

void RenderSystem::WatchVisibility(Renderer* renderer) { _watched.push_back(renderer); }
void RenderSystem::WatchPage(std::weak_ptr<Texture> page) { _pages.push_back(std::move(page)); }

void RenderSystem::OnPhase(Phase phase) {
    if (phase != Phase::Render) return;
    std::erase(_watched, nullptr);
    // Handlers run in here: they may start watching another renderer, which would grow the list
    // under the loop, or destroy one whose turn is still to come.
    for (const Handle<Renderer>& renderer : Snapshot(_watched)) {
        if (renderer) renderer->NoteVisibility(renderer->IsVisible());
    }
}

void RenderSystem::ReleaseIdlePages() {
    // Expired pages have to go first, because the loop below uses what lock() returns without a
    // check.
    std::erase_if(_pages, [](const std::weak_ptr<Texture>& page) { return page.expired(); });
    for (const std::weak_ptr<Texture>& page : _pages) page.lock()->ReleaseIfIdle();
}

void RenderSystem::Paint(RenderDevice& device) {
    Sort();
    std::vector<Texture*> targets;
    std::vector<int> displays;
    // This call also sorts the cameras for the Collect passes below, which read the list as it
    // stands.
    for (const Camera* camera : Cameras()) {
        Texture* target = camera->targetTexture.get();
        if (target && !Contains(targets, target)) targets.push_back(target);
        const int display = camera->targetDisplay;
        if (!target && display != 0 && !Contains(displays, display) && Screen::IsDisplayActive(display))
            displays.push_back(display);
    }
    if (_targetLists.size() < targets.size()) _targetLists.resize(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        Collect(targets[i], 0);
        _list.JoinBatches();
        // Takes an older list in exchange, which the next Collect resets.
        std::swap(_list, _targetLists[i]);
    }
    for (const int display : displays) {
        Collect(nullptr, display);
        _list.JoinBatches();
        device.PaintDisplay(display, Color::Black(), _list);
    }
    // The screen is gathered before any texture is painted, because its list decides which
    // textures are needed.
    Collect(nullptr, 0);
    _list.JoinBatches();

    // A camera's texture is painted only when the screen shows it, directly or through other such textures: a
    // hidden popup's camera costs nothing but the gathering.
    std::vector<bool> shown(targets.size());
    // Repeats until a round marks nothing new. If the screen shows A, A shows B, and B comes first
    // in the list, round one marks A, round two B, and round three ends it.
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < targets.size(); ++i) {
            if (shown[i]) continue;
            shown[i] = Shows(_list, targets[i]);
            for (size_t j = 0; j < targets.size() && !shown[i]; ++j) {
                shown[i] = shown[j] && Shows(_targetLists[j], targets[i]);
            }
            more |= shown[i];
        }
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        DeviceTexture* onDevice = shown[i] ? targets[i]->AsTarget(device) : nullptr;
        if (onDevice) device.Paint(onDevice, Color::Clear(), _targetLists[i]);
    }
    device.Paint(nullptr, Color::Black(), _list);
}

void RenderSystem::Sort() {
    _order.resize(_renderers.size());
    if (_quads.size() < _renderers.size()) _quads.resize(_renderers.size());
    _counts.fill({});
    int quads = 0;
    for (size_t i = 0; i < _order.size(); ++i) {
        const uint64_t key = SortKey(*_renderers[i]);
        // The quad is written to the next free slot, which is taken only when the renderer agrees;
        // otherwise the next one reuses it.
        const bool isQuad = !(key & kOverlayBit) && _renderers[i]->GatherQuad(_quads[size_t(quads)]);
        _order[i] = {key, _renderers[i], isQuad ? quads++ : -1};
        // How often a digit occurs does not depend on the order, so a single walk can count for
        // all the passes.
        for (size_t digit = 0; digit < kDigits; ++digit) ++_counts[digit][key >> (digit * kDigitBits) & kDigitMask];
    }
    RadixSort();
    // The overlay bit is the highest one in use, so the overlays form one stretch at the end that
    // a binary search can find.
    _overlaysFrom = size_t(std::partition_point(_order.begin(), _order.end(),
                                                [](const Entry& entry) { return !(entry.key & kOverlayBit); }) -
                           _order.begin());
}

// Linear and stable. The counts were taken while the keys were made, and a digit in which all keys agree gets no pass.
void RenderSystem::RadixSort() {
    static_assert(kOverlayBit >> (kDigits * kDigitBits) == 0);
    _scratch.resize(_order.size());
    for (size_t digit = 0; digit < kDigits; ++digit) {
        std::array<uint32_t, kBuckets>& starts = _counts[digit];
        const int shift = int(digit * kDigitBits);
        // If the first entry's bucket holds everything, a pass would move nothing. With no
        // overlays and one common sorting order, only the four depth digits can need one.
        if (_order.empty() || starts[_order.front().key >> shift & kDigitMask] == _order.size()) continue;
        // Turns counts into starting places: 3, 0, 2 become 0, 3, 3. Each entry then takes its
        // bucket's next place, which keeps the order from earlier passes among equals.
        std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), 0u);
        for (const Entry& entry : _order) _scratch[starts[entry.key >> shift & kDigitMask]++] = entry;
        _order.swap(_scratch);
    }
}

void RenderSystem::Collect(const Texture* target, int display) {
    const Rect whole{{}, target ? target->Size() : Screen::SizeOf(display)};
    _list.Reset(whole.max);
    for (const Camera* camera : Snapshot(_cameras)) {
        const bool onTarget = camera->targetTexture.get() == target && (target || camera->targetDisplay == display);
        if (onTarget && camera->orthographicSize > 0) Collect(*camera);
    }
    // Overlays belong to the window's own screen.
    if (target || display != 0) return;
    // View and pixel area are the same here, so overlay coordinates are screen pixels.
    _list.SetView(whole, whole);
    for (size_t i = _overlaysFrom; i < _order.size(); ++i) Collect(*_order[i].renderer);
}

void RenderSystem::Collect(const Camera& camera) {
    const Rect view = camera.View();
    _list.SetView(view, camera.PixelRect());
    // This fill acts as the camera's own clearing and covers only its part of the target, over
    // what cameras of lower depth have drawn there.
    _list.AddRect(nullptr, view, {}, {}, camera.backgroundColor);
    if (Texture* backdrop = camera.backdrop.get()) {
        _list.AddRect(backdrop, FittedInto(view, backdrop->Size()), kWholeTexture, {}, Color::White());
    }
    for (size_t i = 0; i < _overlaysFrom; ++i) {
        // The order of painting jumps about in memory, which the processor cannot foresee.
        if (i + 2 * kLookAhead < _overlaysFrom) {
            // Works in two stages: the renderer is fetched 16 entries ahead, and its object 8
            // ahead, when the renderer that holds the pointer should have arrived. A quad needs
            // only the later stage, as its index is in the entry.
            const Entry& far = _order[i + 2 * kLookAhead];
            const Entry& near = _order[i + kLookAhead];
            if (far.quad < 0) Prefetch<3>(far.renderer);
            if (near.quad < 0) {
                Prefetch<2>(near.renderer->GetObject());
            } else {
                Prefetch<2>(&_quads[size_t(near.quad)]);
            }
        }
        const Entry& entry = _order[i];
        if (entry.quad < 0) {
            if (entry.renderer->IsDrawnBy(camera)) Collect(*entry.renderer);
            continue;
        }
        const PlainQuad& quad = _quads[size_t(entry.quad)];
        // The layer is the only test on this path; IsDrawnBy is not asked, so a renderer with a
        // rule of its own there must not offer a quad.
        if (!camera.SeesLayer(quad.layer)) continue;
        _list.SetWhiteFill(quad.whiteFill);
        _list.SetAdditive(quad.additive);
        _list.AddRect(quad.texture, quad.rect, quad.uv, quad.placement, quad.color);
        _list.SetWhiteFill(0);
        _list.SetAdditive(false);
    }
}

void RenderSystem::Collect(Renderer& renderer) {
    _list.SetWhiteFill(renderer.whiteFill);
    Guarded(&renderer, "Draw", [&] { renderer.Draw(_list); });
    // Reset outside the guarded call, so that nothing a Draw leaves set reaches the next renderer.
    _list.SetWhiteFill(0);
    _list.SetAdditive(false);
}

}  // namespace engine
