#include "frontend/extras/star_reached_popup.h"

#include "engine/render/sprite.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "goals/achievements/achievements_message_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "ui/effects/flying_canvas.h"
#include "ui/effects/flying_object.h"
#include "ui/ui_manager.h"

namespace {

Asset<engine::Sprite> StarSprite() {
    return M::UI()->GetDifficultyStarSprite(M::LM()->MainGameplay()->currentDifficulty, false);
}

Vec3 SlotOf(int star) {
    const Handle<HUD> hud = M::UI()->gamePlayMenu->currentHUD;
    const std::array slots{hud->star1Image, hud->star2Image, hud->star3Image};
    return engine::IsIndexOf(slots, star - 1) ? slots[star - 1]->Position() : Vec3(0);
}

/// The level sends each star that it reaches up to the HUD at once, from the middle of the screen, where the notice
/// shows that same star: it would be seen twice. The notice keeps it instead, and sends it up once it has closed.
void TakeBackTheLevelsStar(int star) {
    const Vec3 slot = SlotOf(star);
    std::vector<engine::Object*> flights;
    for (engine::Object* child : M::UI()->flyingCanvas->GetObject()->Children()) {
        const Handle<FlyingObject> flying = child->GetComponent<FlyingObject>();
        if (flying && flying->flyingObjectType == FlyingObjectType::Star && flying->Target() == slot)
            flights.push_back(child);
    }
    for (engine::Object* flight : flights) engine::Destroy(flight);
}

/// How far the notice may be raised from the middle of the screen, in order of preference: there, higher over the wall,
/// and low over the floor.
constexpr std::array kRaises{0.f, 110.f, -290.f};

float Area(const engine::Rect& rect) { return std::max(0.f, rect.Width()) * std::max(0.f, rect.Height()); }

/// How much of the bubbles the words and the star hide. The rays behind them may lie on anything.
float HiddenBubbles(const engine::Object& body, const std::vector<engine::Rect>& bubbles) {
    float hidden = 0;
    for (const auto& part : body.Children()) {
        if (part->Name() != "Ribbon" && part->Name() != "Star") continue;
        const engine::Rect bounds = engine::RectTransform::Of(part)->ScreenBounds();
        for (const engine::Rect& bubble : bubbles) hidden += Area(bounds.Intersection(bubble));
    }
    return hidden;
}

}  // namespace

void StarReachedPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("starImage", starImage, engine::optional);
    fields.Method("OpenStar", this, static_cast<void (StarReachedPopup::*)(int)>(&StarReachedPopup::Open));
    fields.Method("OnCloseAnimationFinish", this, &StarReachedPopup::OnCloseAnimationFinish);
}

void StarReachedPopup::Init() {
    Popup::Init();
    starsToDisplay.clear();
}

void StarReachedPopup::Open(int starNumber) {
    // The star is for the score that has just been reached; the HUD, still counting, would show less.
    M::UI()->CatchUpScore();
    if (starImage) starImage->sprite = StarSprite();
    TakeBackTheLevelsStar(starNumber);
    starsToDisplay.push_back(starNumber);
    Popup::Open();
    PlaceClearOfBubbles();
}

void StarReachedPopup::PlaceClearOfBubbles() {
    engine::Object* body = starImage ? starImage->GetObject()->Parent() : nullptr;
    const Handle<BubbleCanvas> canvas = M::UI()->bubbleCanvas;
    if (!body || !canvas) return;
    const Handle<engine::RectTransform> rect = engine::RectTransform::Of(body);
    const std::vector<engine::Rect> bubbles = canvas->ShownBubbleBounds();
    float best = 0, leastHidden = std::numeric_limits<float>::max();
    for (const float raise : kRaises) {
        rect->SetAnchoredPosition({0, raise});
        const float hidden = HiddenBubbles(*body, bubbles);
        if (hidden < leastHidden) std::tie(best, leastHidden) = std::pair(raise, hidden);
        if (hidden == 0) break;
    }
    rect->SetAnchoredPosition({0, best});
}

// A message about an achievement that came meanwhile has waited for the star to go.
void StarReachedPopup::OnAnimationFinish() {
    Popup::OnAnimationFinish();
    if (const Handle<AchievementsMessagePopup> message = M::UI()->achievementsMessagePopup) message->Open();
}

void StarReachedPopup::OnCloseAnimationFinish() {
    if (starsToDisplay.empty()) return;
    const int star = starsToDisplay.front();
    starsToDisplay.pop_front();

    const Handle<HUD> hud = M::UI()->gamePlayMenu->currentHUD;
    FlyingCanvas& canvas = *M::UI()->flyingCanvas;
    canvas.FlyItem(canvas.starPrefab, FlyingObjectType::Star, Position(), SlotOf(star), StarSprite(),
                   {hud, [hud, star] { hud->DisplayStar(star); }});
}
