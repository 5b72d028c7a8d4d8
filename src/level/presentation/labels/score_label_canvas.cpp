#include "level/presentation/labels/score_label_canvas.h"

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"

#include "core/m.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "ui/camera/camera_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kNoLimit = -1;
constexpr int kReadyScoreLabels = 5;
constexpr int kReadyBonusLabels = 10;
constexpr int kReadyWarningLabels = 5;
constexpr float kEdgeMargin = 10;
constexpr float kLabelGap = 2;
/// How far words of Odile's may move from her to keep clear of what is shown, in the canvas's units.
constexpr float kNearby = 250;

std::vector<engine::Rect> Joined(std::vector<engine::Rect> shown, const std::vector<engine::Rect>& more) {
    shown.insert(shown.end(), more.begin(), more.end());
    return shown;
}

engine::Rect AreaOf(const ScoreLabel& label, float rise) {
    const Vec2 corner = Vec2(label.GetObject()->LocalPosition()) + Vec2(0, rise);
    return {corner, corner + label.rectTransform()->Size()};
}

}  // namespace

void ScoreLabelCanvas::Describe(engine::Fields& fields) {
    fields("scoreLabelTemplate", _scoreLabelTemplate);
    fields("bonusLabelTemplate", _bonusLabelTemplate);
    fields("warningLabelTemplate", _warningLabelTemplate);
}

void ScoreLabelCanvas::Start() {
    bonusLabelPool.Init(_bonusLabelTemplate, kNoLimit, kReadyBonusLabels, GetObject());
    warningLabelPool.Init(_warningLabelTemplate, kNoLimit, kReadyWarningLabels, GetObject());
    scoreLabelPool.Init(_scoreLabelTemplate, kNoLimit, kReadyScoreLabels, GetObject());
}

Vec2 ScoreLabelCanvas::HalfSize() const { return engine::RectTransform::Of(GetObject())->Size() / 2.f; }

Vec3 ScoreLabelCanvas::GetLocalPointByWorldPoint(Vec3 point) const {
    const Vec2 onScreen = M::CM()->gameplayCamera->WorldToScreenPoint(point);
    return {engine::RectTransform::Of(GetObject())->ScreenToLocal(onScreen), 0};
}

// An amount rises from the guest or the table that earned it, past the faces of the guests around, so that it lands on
// none of them: neither its own guest's nor those of the table above. Nor does it pass under a notice on show.
void ScoreLabelCanvas::ShowScoreLabel(Vec3 worldPosition, int score) {
    const Handle<ScoreLabel> label = scoreLabelPool.GetFromPool();
    const std::string tags = M::LANG()->Item("ui_checkout_score_tags");
    label->SetAmount(std::to_string(score), tags);
    engine::Layout::Rebuild(label->GetObject());
    const Vec2 halfSize = label->rectTransform()->Size() / 2.f;
    const Vec2 point = KeptOnCanvas(GetLocalPointByWorldPoint(worldPosition), halfSize);
    std::vector<engine::Rect> inTheWay = Joined(Faces(), ShownNotices());
    inTheWay = Joined(std::move(inTheWay), ShownGoal());
    Place(*label, ClearOf(inTheWay, point, halfSize, static_cast<float>(label->moveOffsetY)));
    label->Show(std::to_string(score), this, false, tags);
    Enlist(label, 0);
}

void ScoreLabelCanvas::ShowScoreLabel(BubbleSpeaker* speaker, int score, const std::string& label, float extraOffset) {
    ShowBonusLabel(speaker, label, std::to_string(score), bonusLabelPool, extraOffset, false);
}

// A warning is said by Odile where she stands, at a station: over her head it would lie across that station and those
// beside it, which the player is about to need, so it keeps clear of them as of the bubbles.
void ScoreLabelCanvas::ShowWarningLabel(BubbleSpeaker* speaker, const std::string& label) {
    ShowBonusLabel(speaker, M::LANG()->Item(label), "", warningLabelPool, 0, true);
}

void ScoreLabelCanvas::ShowBonusLabel(BubbleSpeaker* speaker, const std::string& title, const std::string& amount,
                                      BonusLabelPool& pool, float extraOffset, bool clearOfStations) {
    if (!speaker) return;
    const Handle<BonusLabel> label = pool.GetFromPool();
    const std::string tags = M::LANG()->Item("ui_bonus_score_tags");
    label->SetText(title);
    label->SetAmount(amount, tags);
    engine::Layout::Rebuild(label->GetObject());
    const Vec2 halfSize = label->rectTransform()->Size() / 2.f;
    const Vec2 point = KeptOnCanvas(GetLocalPointByWorldPoint(speaker->BubblePoint()), halfSize);
    // Odile at the till would have a bonus of the till across her face, and a notice would hide the words.
    std::vector<engine::Rect> inTheWay = ShownBubbles();
    for (const std::vector<engine::Rect>& more : {Faces(), ShownNotices()}) {
        inTheWay.insert(inTheWay.end(), more.begin(), more.end());
    }
    const std::vector<engine::Rect> goal = ShownGoal();
    const auto rise = static_cast<float>(label->moveOffsetY);
    if (clearOfStations) {
        // Words of Odile's stay by her, clear of the goal beside the HUD where they find room by her so. Where a notice
        // along the top leaves no room above the stations, and under them is far from her, they lie over the stations
        // for the moment that they show, rather than across the room; the stations she is about to need come before
        // the goal, which her words at the urn would otherwise keep from the room above it.
        const std::vector<engine::Rect> withStations = Joined(inTheWay, Stations());
        std::optional<Vec2> near;
        for (const std::vector<engine::Rect>& shown :
             {Joined(withStations, goal), withStations, Joined(inTheWay, goal), inTheWay}) {
            if ((near = ClearPlace(shown, point, halfSize, rise, kNearby))) break;
        }
        Place(*label, near ? *near : ClearOf(withStations, point, halfSize, rise));
    } else {
        Place(*label, ClearOf(Joined(inTheWay, goal), point, halfSize, rise));
    }
    label->Show(amount, this, tags);
    Enlist(label, extraOffset);
}

Vec2 ScoreLabelCanvas::KeptOnCanvas(Vec2 point, Vec2 halfSize) const {
    const engine::Rect area = FreeArea();
    const float beyondLeft = area.min.x - (point.x - halfSize.x);
    const float beyondRight = point.x + halfSize.x - area.max.x;
    if (beyondLeft > 0) point.x += beyondLeft + kEdgeMargin;
    if (beyondRight > 0) point.x -= beyondRight + kEdgeMargin;
    if (point.y > area.max.y) point.y = 2 * area.max.y - point.y;
    if (const float beyondBottom = area.min.y - (point.y - halfSize.y); beyondBottom > 0) {
        point.y += beyondBottom + kEdgeMargin;
    }
    return point;
}

std::vector<engine::Rect> ScoreLabelCanvas::ShownBubbles() const {
    const Handle<BubbleCanvas> canvas = M::UI()->bubbleCanvas;
    if (!canvas) return {};
    const Handle<engine::RectTransform> rect = engine::RectTransform::Of(GetObject());
    std::vector<engine::Rect> bubbles;
    for (const engine::Rect& bubble : canvas->ShownBubbleBounds()) {
        bubbles.push_back({rect->ScreenToLocal(bubble.min), rect->ScreenToLocal(bubble.max)});
    }
    return bubbles;
}

engine::Rect ScoreLabelCanvas::OnCanvas(const engine::Rect& world) const {
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const Handle<engine::RectTransform> rect = engine::RectTransform::Of(GetObject());
    const auto onCanvas = [&](Vec2 at) { return rect->ScreenToLocal(Vec2(camera->WorldToScreenPoint({at, 0}))); };
    const Vec2 a = onCanvas(world.min);
    const Vec2 b = onCanvas(world.max);
    return {glm::min(a, b), glm::max(a, b)};
}

std::vector<engine::Rect> ScoreLabelCanvas::Stations() const {
    if (!M::CM()->gameplayCamera) return {};
    std::vector<engine::Rect> drawn;
    for (const Handle<OperativeTarget>& station : engine::FindAllOfType<OperativeTarget>()) {
        for (const Handle<engine::Renderer>& renderer : station->GetComponentsInChildren<engine::Renderer>()) {
            if (renderer->IsActiveAndEnabled()) drawn.push_back(OnCanvas(renderer->Bounds()));
        }
    }
    return drawn;
}

std::vector<engine::Rect> ScoreLabelCanvas::ShownNotices() const {
    const Handle<engine::RectTransform> rect = engine::RectTransform::Of(GetObject());
    std::vector<engine::Rect> parts;
    const auto add = [&](const engine::RectTransform& part) {
        const engine::Rect bounds = part.ScreenBounds();
        parts.push_back({rect->ScreenToLocal(bounds.min), rect->ScreenToLocal(bounds.max)});
    };
    // The banner that opens the shift is the menu's own, not a popup. It stays active, faded out, once it has played,
    // and then hides nothing.
    if (const IngameMenu* menu = M::UI()->gamePlayMenu.Get(); menu && menu->StartGameplayAnimator) {
        engine::Object* banner = menu->StartGameplayAnimator->GetObject();
        if (banner->IsActive() && menu->StartBannerShowing()) add(*engine::RectTransform::Of(banner));
    }
    for (const Handle<Popup>& popup : M::UI()->openPopups) {
        if (!popup || !popup->GetObject()->IsActive() || !popup->IsVisible()) continue;
        for (const Handle<engine::RectTransform>& part : popup->GetComponentsInChildren<engine::RectTransform>()) {
            const std::string& name = part->GetObject()->Name();
            if (name == "Ribbon" || name == "Star" || name == "Plaque") add(*part);
        }
    }
    return parts;
}

std::vector<engine::Rect> ScoreLabelCanvas::ShownGoal() const {
    const IngameMenu* menu = M::UI()->gamePlayMenu.Get();
    if (!menu) return {};
    const Handle<engine::RectTransform> rect = engine::RectTransform::Of(GetObject());
    std::vector<engine::Rect> parts;
    for (ObjectivesUI* goal : {menu->objectives.Get(), menu->ingameBriefing.Get()}) {
        if (!goal || !goal->GetObject()->IsActive()) continue;
        engine::Object* medal = goal->arrow ? goal->arrow->GetObject() : nullptr;
        for (engine::Object* part : {medal, goal->descriptionFrame.Get()}) {
            const Handle<engine::RectTransform> drawn =
                part && part->IsActive() ? engine::RectTransform::Of(part) : nullptr;
            if (!drawn) continue;
            const engine::Rect bounds = drawn->ScreenBounds();
            parts.push_back({rect->ScreenToLocal(bounds.min), rect->ScreenToLocal(bounds.max)});
        }
    }
    return parts;
}

std::optional<engine::Rect> FaceInTheWorld(const engine::Component& character) {
    const Handle<engine::SkeletonRenderer> body = character.GetComponentInChildren<engine::SkeletonRenderer>();
    if (!body || !body->IsActiveAndEnabled()) return std::nullopt;
    const engine::Rect figure = body->Bounds();
    return engine::Rect{{figure.min.x + 0.2f * figure.Width(), figure.max.y - 0.4f * figure.Height()},
                        {figure.max.x - 0.2f * figure.Width(), figure.max.y}};
}

std::optional<engine::Rect> DrawnFaceInTheWorld(const engine::Component& character) {
    const Handle<engine::SkeletonRenderer> body = character.GetComponentInChildren<engine::SkeletonRenderer>();
    const Handle<engine::SkeletonAnimation> figure =
        body && body->IsActiveAndEnabled() ? body->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!figure) return FaceInTheWorld(character);
    std::optional<engine::Rect> face = figure->PoseBoundsOfSlot("head");
    if (const std::optional<engine::Rect> features = figure->PoseBoundsUnder("face")) {
        face = face ? face->Including(features->min).Including(features->max) : *features;
    }
    if (!face) return FaceInTheWorld(character);
    return figure->GetObject()->LocalToWorld().Bounds(*face);
}

std::optional<engine::Rect> FaceAndHatInTheWorld(const engine::Component& character) {
    const std::optional<engine::Rect> top = FaceInTheWorld(character);
    const std::optional<engine::Rect> drawn = top ? DrawnFaceInTheWorld(character) : std::nullopt;
    return drawn ? top->Including(drawn->min).Including(drawn->max) : top;
}

std::vector<engine::Rect> ScoreLabelCanvas::Faces() const {
    if (!M::CM()->gameplayCamera) return {};
    std::vector<engine::Rect> faces;
    // A face as drawn reaches below the top of the figure, down to the chin.
    const auto add = [&](const engine::Component& guest) {
        if (const std::optional<engine::Rect> face = FaceAndHatInTheWorld(guest)) faces.push_back(OnCanvas(*face));
    };
    for (const Handle<Customer>& customer : engine::FindAllOfType<Customer>()) add(*customer);
    for (const Handle<Follower>& follower : engine::FindAllOfType<Follower>()) add(*follower);
    for (const Handle<Operative>& operative : engine::FindAllOfType<Operative>()) add(*operative);
    return faces;
}

Vec2 ScoreLabelCanvas::ClearOf(const std::vector<engine::Rect>& shown, Vec2 point, Vec2 halfSize, float rise) const {
    return ClearPlace(shown, point, halfSize, rise, std::numeric_limits<float>::infinity()).value_or(point);
}

std::optional<Vec2> ScoreLabelCanvas::ClearPlace(const std::vector<engine::Rect>& shown, Vec2 point, Vec2 halfSize,
                                                 float rise, float reach) const {
    const auto inTheWay = [&](Vec2 at) {
        const engine::Rect path{at - halfSize, at + halfSize + Vec2(0, rise)};
        return std::ranges::find_if(shown, [&](const engine::Rect& other) {
            const engine::Rect both = path.Intersection(other);
            return both.Width() > 0 && both.Height() > 0;
        });
    };
    if (inTheWay(point) == shown.end()) return point;
    // Up past each thing in the way, or else down under them, within reach and on the canvas.
    const engine::Rect area = FreeArea();
    for (const float direction : {1.f, -1.f}) {
        Vec2 moved = point;
        for (size_t tries = 0; tries < shown.size(); ++tries) {
            const auto other = inTheWay(moved);
            if (other == shown.end()) break;
            moved.y =
                direction > 0 ? other->max.y + halfSize.y + kLabelGap : other->min.y - halfSize.y - rise - kLabelGap;
        }
        const bool onCanvas = moved.y - halfSize.y >= area.min.y && moved.y + halfSize.y + rise <= area.max.y;
        if (onCanvas && std::abs(moved.y - point.y) <= reach && inTheWay(moved) == shown.end()) return moved;
    }
    return std::nullopt;
}

engine::Rect ScoreLabelCanvas::FreeArea() const {
    const Vec2 half = HalfSize();
    engine::Rect area{-half, half};
    const IngameMenu* menu = M::UI()->gamePlayMenu.Get();
    const HUD* hud = menu ? menu->currentHUD.Get() : nullptr;
    if (!hud || !hud->GetObject()->IsActive() || !hud->RectTransform()) return area;
    // A label over the tray or the clock would hide them: the HUD's band, on the left or at the bottom, is left out.
    const engine::Rect band = hud->RectTransform()->ScreenBounds().Intersection({{}, engine::Screen::Size()});
    if (band.Width() <= 0 || band.Height() <= 0) return area;
    const Vec2 inner = engine::RectTransform::Of(GetObject())->ScreenToLocal(band.max);
    if (band.Height() > band.Width()) {
        area.min.x = std::max(area.min.x, inner.x);
    } else {
        area.min.y = std::max(area.min.y, inner.y);
    }
    return area;
}

void ScoreLabelCanvas::Place(ScoreLabel& label, Vec2 point) const {
    label.GetObject()->SetLocalPosition({point, 0});
    label.GetObject()->SetLocalScale({1, 1});
}

void ScoreLabelCanvas::Enlist(ScoreLabel* label, float extraOffset) {
    scoreLabels.insert(scoreLabels.begin(), label);
    UpdateScoreLabelPositions(extraOffset);
}

void ScoreLabelCanvas::UpdateScoreLabelPositions(float extraOffset) {
    const std::vector<Handle<ScoreLabel>> labels = scoreLabels;
    std::vector<float> rises(labels.size());
    for (size_t newer = 0; newer < labels.size(); ++newer) {
        for (size_t older = newer + 1; older < labels.size(); ++older) {
            const engine::Rect overlap =
                AreaOf(*labels[newer], rises[newer]).Intersection(AreaOf(*labels[older], rises[older]));
            if (overlap.Width() <= 0 || overlap.Height() <= 0) continue;
            rises[older] += overlap.Height() + kLabelGap + (newer == 0 ? extraOffset : 0);
        }
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        if (rises[i] != 0) labels[i]->Move({0, rises[i]}, this);
    }
}
