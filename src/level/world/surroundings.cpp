/*
 * Gives the level world short calls into the managers, the UI and the balance data. Nothing is
 * stored here: each function reads the current state through M, so answers can change from frame
 * to frame. Waiting is built on Countdown, which asks ClockRuns anew in each frame. The bubble
 * helpers turn a missing speaker into no bubble, while the managers and canvases themselves are
 * mostly expected to exist.
 */
#include "level/world/surroundings.h"

#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_config.h"
#include "data/balance/balance_manager.h"
#include "data/config/config_manager.h"
#include "data/tables/balance_sheet.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_item.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item.h"
#include "level/world/operatives/operative.h"
#include "ui/effects/flying_canvas.h"
#include "ui/effects/vfx_manager.h"
#include "ui/ui_manager.h"

namespace world {

Handle<MinigameTimeManagement> Gameplay() { return M::LM()->MainGameplay(); }

bool MainGameplayRuns() { return M::LM()->CurrGameplay().Get() == Gameplay().Get(); }

bool GameplayTimelineRuns() {
    const Handle<Timeline> timeline = M::LM()->currentTimeline;
    return timeline && timeline->type == TimelineType::Gameplay;
}

// All three conditions count: a shift that hasn't started is inactive too, but it isn't over.
bool ShiftIsOver() {
    const Handle<MinigameTimeManagement> shift = Gameplay();
    return M::LM()->gameplayStarted && shift && !shift->IsActive();
}

// Answers false while the UI or its gameplay menu doesn't exist.
bool StoryOnShow() {
    const Handle<IngameMenu> menu = M::UI() ? M::UI()->gamePlayMenu.GetHandle() : nullptr;
    return menu && menu->StoryOnShow();
}

bool AllEventsFinished() {
    const Handle<Timeline> timeline = M::LM()->currentTimeline;
    // With no timeline there is nothing left to wait for, so that counts as finished.
    return !timeline || timeline->AllEventsFinished();
}

bool IsSingleplayer() { return M::MM()->GameplayType == GameplayType::Singleplayer; }

// Without a main operative the action is still counted, just with no object to show the bonus
// over. The main gameplay must exist.
void CountInSeries(InteractionType type) {
    const Handle<Operative> main = M::LM()->GetMainOperative();
    Gameplay()->CheckSeriesBonus(type, main ? main->GetObject() : nullptr);
}

float Balance(const std::string& name, const engine::Component& subject) {
    return M::BM()->GetValue(name, subject.Name());
}

float MasterValue(const std::string& name) { return M::MM()->MasterValuesSheet()->GetValue(name); }

float OrderCheckTime() { return M::CFG()->balanceConfig->OrderBubbleCheckTime(); }

// An inactive walker stops the clock whatever heldBy says; no walker means no such check.
// NestedGameplay then asks whether the main gameplay is the current one, and ActiveMinigame
// whether no minigame is active.
bool ClockRuns(const PathWalker* walker, HeldBy heldBy) {
    if (walker && !walker->IsActive) return false;
    if (heldBy == HeldBy::NestedGameplay) return MainGameplayRuns();
    return heldBy == HeldBy::Nothing || !M::LM()->MinigameIsActive();
}

Routine Countdown(float seconds, Handle<PathWalker> walker, HeldBy heldBy) {
    while (seconds > 0) {
        // Held frames pass without using up time. With frames of 0.02 s, a wait of 0.05 s goes
        // 0.03, 0.01, -0.01 and so ends after three counted frames.
        if (ClockRuns(walker, heldBy)) seconds -= engine::Time::Delta();
        co_await engine::NextFrame();
    }
}

Handle<Bubble> ShowBubble(BubbleSpeaker* speaker, const BubbleSprites& icons, BubbleStyle style) {
    if (!speaker) return nullptr;
    return M::UI()->bubbleCanvas->ShowBubble(speaker, icons, style.type, style.tip, false, false, nullptr,
                                             style.fromPool, style.isCheckout);
}

Handle<Bubble> ShowLine(BubbleSpeaker* speaker, const std::string& text) {
    return speaker ? M::UI()->bubbleCanvas->ShowBubble(speaker, text) : nullptr;
}

Handle<Bubble> ShowExclamationMark(BubbleSpeaker* speaker, BubbleStyle style) {
    return ShowBubble(speaker, {M::UI()->exclamationMark()}, style);
}

Handle<Bubble> BubbleOf(const BubbleSpeaker* speaker) { return speaker ? speaker->bubble : nullptr; }

void HideBubbleOf(const BubbleSpeaker* speaker) {
    if (const auto bubble = BubbleOf(speaker)) bubble->Hide();
}

void ShowWarning(BubbleSpeaker* speaker, const std::string& translationKey) {
    if (speaker) M::UI()->scoreLabelCanvas->ShowWarningLabel(speaker, translationKey);
}

// Falls back step by step: the icon with the item's sprite, then the bubble, then the customer. A
// flight therefore has a target even when the bubble has gone.
Vec3 IconPosition(const Customer& customer, const Item& item) {
    const Handle<Bubble> bubble = customer.Bubble();
    if (!bubble) return customer.Position();
    const Handle<BubbleItem> icon = bubble->GetBubbleItemBySprite(item.GetInventorySprite());
    return icon ? icon->Position() : bubble->Position();
}

// None while the menu or its current HUD is missing, so callers have to check the result.
Handle<InventoryView> Tray() {
    const auto& menu = M::UI()->gamePlayMenu;
    return menu && menu->currentHUD ? menu->currentHUD->inventory : nullptr;
}

// The flight kind picks the look: IntoTray fades in, Restock uses the restocker animation and
// Plain has neither. The negative default for seconds is passed on to the canvas unchanged.
Handle<FlyingObject> FlyItem(const Item& item, Vec3 from, Vec3 to, Action onLanding, Flight flight, float seconds) {
    const Handle<FlyingCanvas> canvas = M::UI()->flyingCanvas;
    const FadeType fade = flight == Flight::IntoTray ? FadeType::FadeIn : FadeType::None;
    const auto animation = flight == Flight::Restock ? FlyingAnimationType::RESTOCKER : FlyingAnimationType::NONE;
    return canvas->FlyItem(canvas->prefab, FlyingObjectType::Item, from, to, item.GetInventorySprite(),
                           std::move(onLanding), fade, false, false, true, seconds, animation);
}

Routine ShakeHead(Handle<Actor> actor) {
    actor->PlayAnimation(Actor::SkeletonType::Default, "no", true);
    // The wait is the balance's work time, not the length of the animation.
    co_await engine::Seconds(M::BM()->WorkTime());
}

void SetShownAndTappable(const engine::Object& root, bool on) {
    for (const auto& sprite : root.GetComponentsInChildren<engine::SpriteRenderer>()) sprite->SetEnabled(on);
    for (const auto& collider : root.GetComponentsInChildren<engine::Collider>()) collider->SetEnabled(on);
}

void Pulse(engine::Object* target, float seconds) { M::VFX()->DoPulse(target, "", nullptr, seconds); }

// The tween is found by a name built from the object's current name, such as "OvenpulseTween" for
// an object called "Oven". Renaming the object during a pulse would make this look for the wrong
// tween.
void StopPulse(engine::Object* target) { engine::Tween::Stop(target, target->Name() + "pulseTween"); }

}  // namespace world
