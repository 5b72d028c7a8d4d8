#include "tutorials/spotlight_overlay.h"

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace {

/// The mask is stretched over the screen, which its soft edges hide.
constexpr int kMaskWidth = 384;
constexpr int kMaskHeight = 216;
/// The share of a hole's radius that is fully lit.
constexpr float kLitShare = 0.8f;

engine::Bitmap PaintMask(const std::vector<engine::Rect>& holes) {
    constexpr uint32_t kEveryChannel = 0x01010101;
    engine::Bitmap mask(kMaskWidth, kMaskHeight);
    for (int y = 0; y < kMaskHeight; ++y) {
        for (int x = 0; x < kMaskWidth; ++x) {
            const Vec2 point = (Vec2(x, kMaskHeight - 1 - y) + 0.5f) / Vec2(kMaskWidth, kMaskHeight);
            float shade = 1;
            for (const engine::Rect& hole : holes) {
                shade *= glm::smoothstep(kLitShare, 1.f, glm::length((point - hole.Center()) / hole.Extents()));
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
    if (auto holes = Holes(); !_mask || holes != _drawnHoles) {
        if (!_mask) _mask = engine::Texture::Create(kMaskWidth, kMaskHeight);
        _mask->Update(PaintMask(holes));
        _drawnHoles = std::move(holes);
    }
    list.AddRect(_mask.get(), GetRect(), engine::kWholeTexture, GetObject()->LocalToWorld(), shown);
}
