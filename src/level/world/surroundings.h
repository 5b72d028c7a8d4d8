#pragma once

#include "engine/engine.h"

#include "level/presentation/bubbles/bubble_types.h"

class Actor;
class Bubble;
class BubbleSpeaker;
class Customer;
class FlyingObject;
class InventoryView;
class Item;
class MinigameTimeManagement;
class PathWalker;
enum class InteractionType;

/// What the level world keeps asking of the rest of the game.
namespace world {

// The level.
Handle<MinigameTimeManagement> Gameplay();
/// False while a minigame is nested in the main gameplay.
bool MainGameplayRuns();
bool GameplayTimelineRuns();
/// True from the shift's end on, through its outro and its summary.
bool ShiftIsOver();
/// True while an intro or an outro is framed, and through the summary after it. The room's readouts, such as an
/// oven's dial, a job's bar and a stock's count, are out of sight meanwhile.
bool StoryOnShow();
bool AllEventsFinished();
bool IsSingleplayer();
/// Counts towards the in-a-row bonus, which then shows over the main operative.
void CountInSeries(InteractionType type);

// Tuning.
/// The balance value with the modifiers for the component's object.
float Balance(const std::string& name, const engine::Component& subject);
float MasterValue(const std::string& name);
/// How long an order's bubble shows its check marks after a service.
float OrderCheckTime();
/// Waits that have to end just before the check marks go are this much shorter.
inline constexpr float kOrderCheckLead = 0.05f;

/// What holds a countdown, besides a frozen walker.
enum class HeldBy { Nothing, NestedGameplay, ActiveMinigame };
bool ClockRuns(const PathWalker* walker, HeldBy heldBy);
/// Waits for `seconds` of the frames in which `ClockRuns`. Ends at once for 0 or less. `walker` may be none.
Routine Countdown(float seconds, Handle<PathWalker> walker, HeldBy heldBy);

// Bubbles. All of these accept a missing speaker.
struct BubbleStyle {
    BubbleType type = BubbleType::Simple;
    BubbleTipType tip = BubbleTipType::Simple;
    bool fromPool = true;
    bool isCheckout = false;
};
Handle<Bubble> ShowBubble(BubbleSpeaker* speaker, const BubbleSprites& icons, BubbleStyle style = {});
Handle<Bubble> ShowLine(BubbleSpeaker* speaker, const std::string& text);
Handle<Bubble> BubbleOf(const BubbleSpeaker* speaker);
void HideBubbleOf(const BubbleSpeaker* speaker);
Handle<Bubble> ShowExclamationMark(BubbleSpeaker* speaker, BubbleStyle style = {});

void ShowWarning(BubbleSpeaker* speaker, const std::string& translationKey);
/// Where the item should land in the customer's bubble. Each icon is handed out once.
Vec3 IconPosition(const Customer& customer, const Item& item);

// Items on the move.
/// The inventory bar of the HUD, or none.
Handle<InventoryView> Tray();
inline constexpr float kDefaultFlightTime = -1;
enum class Flight { Plain, IntoTray, Restock };
Handle<FlyingObject> FlyItem(const Item& item, Vec3 from, Vec3 to, Action onLanding, Flight flight = Flight::Plain,
                             float seconds = kDefaultFlightTime);

// Scene objects.
/// The refusal gesture of a worker who has nothing to do.
Routine ShakeHead(Handle<Actor> actor);
/// Switches every sprite and collider on the object and below it.
void SetShownAndTappable(const engine::Object& root, bool on);
/// A pulse that replaces the one that is running on the object.
void Pulse(engine::Object* target, float seconds);
void StopPulse(engine::Object* target);

}  // namespace world
