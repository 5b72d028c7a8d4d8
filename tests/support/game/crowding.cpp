/*
 * Measures how far figures on screen cover each other's faces or other rectangles, with y growing
 * upwards.
 */
#include "support/game/crowding.h"

#include <fmt/format.h>

namespace crowding {

namespace {

// Sides are cut off at zero, or rectangles apart in both directions could give a positive area: -2
// by -3 would make 6.
float Area(const engine::Rect& r) { return std::max(0.f, r.Width()) * std::max(0.f, r.Height()); }

}  // namespace

engine::Rect Face(const engine::Rect& figure) {
    // A figure 100 wide and 200 tall from the origin has its face at x 20 to 80, y 120 to 200.
    return {{figure.min.x + 0.2f * figure.Width(), figure.max.y - 0.4f * figure.Height()},
            {figure.max.x - 0.2f * figure.Width(), figure.max.y}};
}

engine::Rect Body(const engine::Rect& figure) {
    return {{figure.min.x + 0.2f * figure.Width(), figure.min.y}, {figure.max.x - 0.2f * figure.Width(), figure.max.y}};
}

float CoveredShare(const engine::Rect& figure, const engine::Rect& what) {
    return Area(Body(figure).Intersection(what)) / Area(what);
}

std::vector<std::string> HiddenFaces(const std::vector<engine::Rect>& figures, const std::vector<std::string>& names) {
    const auto name = [&](size_t i) { return i < names.size() ? names[i] : std::to_string(i); };
    std::vector<std::string> hidden;
    for (size_t i = 0; i < figures.size(); ++i) {
        for (size_t j = 0; j < figures.size(); ++j) {
            // Figures with equal bottom edges are checked both ways.
            if (i == j || figures[i].min.y > figures[j].min.y) continue;  // i stands in front of j
            const engine::Rect face = Face(figures[j]);
            const float share = Area(figures[i].Intersection(face)) / Area(face);
            if (share > 0.25f) hidden.push_back(fmt::format("{} over {}: {:.2f}", name(i), name(j), share));
        }
    }
    return hidden;
}

}  // namespace crowding
