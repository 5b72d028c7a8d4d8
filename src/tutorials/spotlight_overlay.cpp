#include "tutorials/spotlight_overlay.h"

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace {

/// The mask is stretched over the screen, which its soft edges hide.
constexpr int kMaskWidth = 384;
constexpr int kMaskHeight = 216;
/// How far a point lies from the middle line of a hole, in the hole's half widths: the line joins the middles of its
/// two round ends, and is a point in a square hole, which is then a circle.
float DistanceFromTheMiddle(Vec2 point, const engine::Rect& hole) {
    const Vec2 half = hole.Extents();
    const float radius = std::min(half.x, half.y);
    return glm::length(glm::max(glm::abs(point - hole.Center()) - (half - radius), Vec2(0))) / radius;
}

/// `holes` and `size` are in the overlay's own units, which keep a round hole round however the mask is stretched.
engine::Bitmap PaintMask(const std::vector<engine::Rect>& holes, Vec2 size) {
    constexpr uint32_t kEveryChannel = 0x01010101;
    engine::Bitmap mask(kMaskWidth, kMaskHeight);
    for (int y = 0; y < kMaskHeight; ++y) {
        for (int x = 0; x < kMaskWidth; ++x) {
            const Vec2 point = size * (Vec2(x, kMaskHeight - 1 - y) + 0.5f) / Vec2(kMaskWidth, kMaskHeight);
            float shade = 1;
            for (const engine::Rect& hole : holes) {
                const engine::Rect scaled{hole.min * size, hole.max * size};
                shade *= glm::smoothstep(SpotlightOverlay::kLitShare, 1.f, DistanceFromTheMiddle(point, scaled));
            }
            mask.At(x, y) = static_cast<uint32_t>(shade * 255) * kEveryChannel;
        }
    }
    return mask;
}

}  // namespace

std::vector<engine::Rect> SpotlightOverlay::Holes() const {
    const engine::Rect area = GetRectTransform()->WorldBounds();
    std::vector<engine::Rect> holes;
    for (const engine::Object* child : GetObject()->ChildrenView()) {
        const auto rectangle = child->IsActiveSelf() ? child->GetComponent<engine::RectTransform>() : nullptr;
        const engine::Rect light = rectangle ? rectangle->WorldBounds() : engine::Rect{};
        if (light.Width() <= 0 || light.Height() <= 0) continue;
        holes.push_back({(light.min - area.min) / area.Size(), (light.max - area.min) / area.Size()});
    }
    return holes;
}

void SpotlightOverlay::Draw(engine::DrawList& list, Color shown) {
    if (GetRect().Width() <= 0 || GetRect().Height() <= 0) return;
    const Vec2 size = GetRect().Size();
    if (auto holes = Holes(); !_mask || holes != _drawnHoles || size != _drawnSize) {
        if (!_mask) _mask = engine::Texture::Create(kMaskWidth, kMaskHeight);
        _mask->Update(PaintMask(holes, size));
        _drawnHoles = std::move(holes);
        _drawnSize = size;
    }
    list.AddRect(_mask.get(), GetRect(), engine::kWholeTexture, GetObject()->LocalToWorld(), shown);
}
