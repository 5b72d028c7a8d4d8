/*
 * Finds the object that a press is meant for and turns the press into an order to an operative, a
 * bubble press, a caught critter or a callback. GetTargetGameObject picks the object, by pad or by
 * scoring the colliders near the pointer, and CallMouseEvent acts on it. While a tutorial waits
 * for a tap, ProcessInputWhileTutorial lets through the awaited press and otherwise nudges the
 * player. The level's state of waiting for an action operative's target outlasts a press, so the
 * press helpers report whether it should go on.
 */
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/widgets/button.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target_simple.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/click_callback.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/input_manager.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

/// Whether an action operative that waits for its target goes on waiting after a press.
enum class Targeting { Ends, Stays };

Handle<BubbleSpeaker> SpeakerOf(const engine::Object& object) {
    const auto bubble = object.GetComponent<Bubble>();
    return bubble ? bubble->speaker : nullptr;
}

Handle<OrderTarget> SpotOf(const BubbleSpeaker& speaker) {
    const auto customer = speaker.GetComponent<Customer>();
    return customer ? customer->orderTarget() : nullptr;
}

/// A tap on a bubble counts as one on the station or the spot that it belongs to.
Handle<engine::Object> BubbleOwnerOr(engine::Object* object) {
    const auto speaker = object ? SpeakerOf(*object) : nullptr;
    if (!speaker) return object;
    // A speaker that is itself a station wins over a customer's spot. A bubble with neither stands
    // for itself.
    if (speaker->GetComponent<OperativeTarget>()) return speaker->GetObject();
    const auto spot = SpotOf(*speaker);
    return spot ? spot->GetObject() : object;
}

// Whether a target is awaited is a state of the whole level, so the target's own part is just to
// exist and not be busy.
bool AwaitsTargetedOperative(const ActionOperativeTarget* target) {
    return target && !target->isBusy() && M::LM()->ActionOperativeTargeted();
}

/// Returns whether the level has an action operative for the target.
bool SendActionOperative(ActionOperativeTarget& target) {
    const auto operative = M::LM()->GetActionOperativeByRole(target.OperativeRole());
    if (operative) target.Interact(operative, false);
    return operative;
}

// Looks for a station on the speaker, then on the spot of the speaking customer. If the spot is
// waiting for an action operative and the speaker is no such target itself, the operative is sent
// and the station hears nothing of the press. When the level has no operative for that role, the
// press goes on to the station as usual.
void PressBubble(const BubbleSpeaker& speaker) {
    auto station = speaker.GetComponent<OperativeTarget>();
    if (const auto spot = station ? nullptr : SpotOf(speaker)) {
        const auto actionTarget = spot->GetComponent<ActionOperativeTarget>();
        const bool takesAction =
            !speaker.GetComponent<ActionOperativeTarget>() && AwaitsTargetedOperative(actionTarget);
        if (takesAction && SendActionOperative(*actionTarget)) return;
        station = spot->GetComponent<OperativeTarget>();
    }
    if (station) station->OnBubbleCicked();
}

Handle<Operative> OperativeFor(OperativeTarget& station, int playerIndex) {
    LevelManager& level = *M::LM();
    const auto fallback =
        playerIndex == 0 ? level.GetMainOperative() : level.GetOperativeByRole(OperativeRole::Helper1);
    // The first player commands the operative of the station's own role, any other player the
    // first helper whatever the station.
    auto operative = playerIndex == 0 ? level.operatives.at(static_cast<size_t>(station.OperativeRole())) : fallback;
    if (const auto* servicePoint = dynamic_cast<ServicePoint*>(&station)) {
        if (const auto role = servicePoint->CustomRoleForOrder()) operative = level.GetOperativeByRole(*role);
    }
    // A custom role from the order replaces the earlier choice for every player. If nobody in the
    // level has that role, the work goes to the fallback, not back to the operative of the
    // station's role.
    return operative ? operative : fallback;
}

Targeting PressStation(OperativeTarget& station, int playerIndex) {
    // A cooker with a finished item is stopped and the press goes on to send an operative. One
    // that is busy without an item swallows the press, and the level goes on waiting for a target
    // if it was.
    if (const auto cooker = station.GetComponent<ItemCooker>()) {
        if (cooker->HasCookedItem()) {
            cooker->stopped = true;
            cooker->StopCooker();
        } else if (cooker->currentSate != CookerState::Idle) {
            return Targeting::Stays;
        }
    }

    const auto actionTarget = station.GetComponent<ActionOperativeTarget>();
    const bool isSpot = station.GetComponent<ServicePoint>() && station.GetComponent<OrderTarget>();
    if (isSpot && AwaitsTargetedOperative(actionTarget)) {
        SendActionOperative(*actionTarget);
    } else if (const auto operative = OperativeFor(station, playerIndex)) {
        operative->AddTarget(&station);
    }
    return Targeting::Ends;
}

// A callback marked gameplayOnly is silent while the player has no control; the others, such as
// those used outside play, still get the event.
void DeliverToCallback(const engine::Object& object, ActionButtonEventType eventType) {
    const auto callback = object.GetComponent<ClickCallback>();
    if (callback && (!callback->gameplayOnly || M::IN()->controlAllowed)) {
        PlayerController::ClickOnCallback(callback, eventType);
    }
}

Targeting Press(const engine::Object& object, int playerIndex) {
    // Once the shift is over, and out of the player's control, as in a story, a tap on the room sends nobody anywhere:
    // the workers have stopped for good, and a spot or a station would blink on, waiting, into the story and the
    // results.
    const bool inControl = M::IN()->controlAllowed && !world::ShiftIsOver();
    Handle<ClickableActor> actor;
    if (const auto speaker = SpeakerOf(object)) {
        actor = speaker->GetComponent<ClickableActor>();
        if (inControl) PressBubble(*speaker);
    }
    if (!actor) actor = object.GetComponent<ClickableActor>();

    const auto station = object.GetComponent<OperativeTarget>();
    const auto actionTarget = object.GetComponent<ActionOperativeTarget>();
    // The order of these checks decides who gets the press: a station comes before an action
    // target, then a critter, then an actor, and the callback takes what is left. A pressed bubble
    // does not end the search, so the object's own components are still asked.
    if (inControl && station) return PressStation(*station, playerIndex);
    if (inControl && actionTarget && !M::LM()->ActionOperativeTargeted()) {
        // Stays, because the press that sends the operative must not be taken by CallMouseEvent
        // for a missed target.
        return SendActionOperative(*actionTarget) ? Targeting::Stays : Targeting::Ends;
    }

    if (const auto critter = inControl ? object.GetComponent<Critter>() : nullptr) {
        M::LM()->MainGameplay()->OnCritterClicked(critter);
    } else if (inControl && actor) {
        actor->OnClick();
    } else {
        DeliverToCallback(object, ActionButtonEventType::ButtonDown);
    }
    return Targeting::Ends;
}

}  // namespace

Handle<engine::Object> PlayerController::GetTargetGameObject() {
    if (IfUseController()) {
        if (IfCursorActive()) return M::IN()->controllerCursor->GetReceiver();
        if (IfControllerInputValid()) return _curSelectedObject->GetInteractionGameObject(_previousButtonType);
    }
    if (!engine::Service<engine::Input>().Mouse().Changed()) return nullptr;
    // The pointer picks nothing in multiplayer; there, targets come from the cursor or the
    // selection above.
    if (M::MM()->GameplayType == GameplayType::Multiplayer) return nullptr;

    const Vec2 pointer = MousePosition();
    const Colliders hits =
        engine::Physics::OverlapCircle(pointer, INPUT_RADIUS, ~engine::Layers::Mask(C::RAYCAST_ACCESSOR_LAYER_INDEX));
    if (hits.empty()) return nullptr;
    if (hits.size() == 1) return hits.front()->GetObject();

    // Has to run before GetBestTarget, which reads the table filled here. A single hit needs no
    // scoring and has returned already.
    PrepareHintPriorities();
    const auto best = GetBestTarget(pointer, hits);
    return best ? best->GetObject() : nullptr;
}

// The usual target is asked first. By pointer, any collider within reach then counts, even one
// that lost the scoring.
bool PlayerController::IsAimedAt(const engine::Object& awaited) {
    if (BubbleOwnerOr(GetTargetGameObject()) == &awaited) return true;
    // Whoever stands in front of what a tutorial lights, the lit object takes the tap.
    if (IfUseController()) return false;
    const Colliders hits = engine::Physics::OverlapCircle(MousePosition(), INPUT_RADIUS,
                                                          ~engine::Layers::Mask(C::RAYCAST_ACCESSOR_LAYER_INDEX));
    return std::ranges::any_of(
        hits, [&](const Handle<engine::Collider>& hit) { return hit && BubbleOwnerOr(hit->GetObject()) == &awaited; });
}

bool PlayerController::CatchCritterUnderPointer() {
    if (IfUseController() || !M::IN()->controlAllowed || world::ShiftIsOver()) return false;
    const Vec2 pointer = MousePosition();
    const Colliders hits =
        engine::Physics::OverlapCircle(pointer, INPUT_RADIUS, ~engine::Layers::Mask(C::RAYCAST_ACCESSOR_LAYER_INDEX));
    // Only a tap that lands on the critter catches it: one nearer to something else beside it was aimed there.
    const auto distance = [&](const Handle<engine::Collider>& hit) {
        return glm::distance(pointer, hit->ClosestBoundsPoint(pointer));
    };
    // The first pass finds the smallest distance, the second takes a critter at that distance.
    // With a station 0.1 away and the critter 0.3 away the critter is passed over; at equal
    // distances it is caught.
    float nearest = INPUT_RADIUS;
    for (const Handle<engine::Collider>& hit : hits) {
        if (hit) nearest = std::min(nearest, distance(hit));
    }
    for (const Handle<engine::Collider>& hit : hits) {
        const auto critter = hit ? hit->GetComponent<Critter>() : nullptr;
        if (!critter || !critter->TakesTaps() || distance(hit) > nearest) continue;
        M::LM()->MainGameplay()->OnCritterClicked(critter);
        return true;
    }
    return false;
}

void PlayerController::PrepareHintPriorities() {
    // Cleared even when no hints are ready, so that old priorities don't linger and distance alone
    // decides.
    _operativeTargetPriorities.clear();
    if (!M::HM()->Initialized()) return;
    for (const auto& order : M::OM()->GetActiveOrders()) {
        for (const auto& item : order->itemsLeft) {
            if (!item) continue;
            int priority = 0;
            bool topPriority = false;
            const auto station = M::HM()->GetOperativeTarget(order.get(), item, priority, topPriority);
            if (!station) return;
            // The entry starts at zero on first use and adds up over all items that need the
            // station: priorities 2 and 3 give a counter of 5. One top item makes the station top.
            ClickPriority& entry = _operativeTargetPriorities[station->InstanceId()];
            entry.topPrority |= topPriority;
            entry.priorityCounter += priority;
        }
    }
}

Handle<engine::Collider> PlayerController::GetBestTarget(Vec2 pointer, const Colliders& colliders) const {
    Handle<engine::Collider> best;
    float bestScore = 0;
    for (const auto& collider : colliders) {
        const auto simpleTarget = collider->GetComponent<OrderTargetSimple>();
        // A forced target ends the search at once, however near or highly rated the others are.
        if (simpleTarget && simpleTarget->forceClickPriority) return collider;

        const float distance = glm::distance(pointer, collider->ClosestBoundsPoint(pointer));
        // Falls in a straight line from its highest at the pointer to 0 at the edge of the radius.
        // A station that an active order needs gets a fixed bonus on top, then more for a top item
        // and for its counter.
        float score = (INPUT_RADIUS - distance) * DISTANCE_PRIORITY_FACTOR;
        const auto station = collider->GetComponent<OperativeTarget>();
        if (station && _operativeTargetPriorities.contains(station->InstanceId())) {
            const ClickPriority& priority = _operativeTargetPriorities.at(station->InstanceId());
            score += ORDERED_PRIORITY_FACTOR + (priority.topPrority ? TOP_PRIORITY_FACTOR : 0) +
                     static_cast<float>(priority.priorityCounter) * HINT_PRIORITY_FACTOR;
        }
        // Of equal scores the first collider wins. One that scores 0 or less is not taken, so the
        // result can be null even with colliders at hand.
        if (score > bestScore) {
            bestScore = score;
            best = collider;
        }
    }
    return best;
}

void PlayerController::ProcessInputWhileTutorial(ActionButtonEventType eventType) {
    Handle<TimelineEvent> event;
    Handle<engine::Object> awaited;
    Action action;
    // An event that waits comes before an action; the action is asked for when there is no event.
    M::IN()->GetTutorialBlocker(event, awaited);
    if (!event) M::IN()->GetTutorialBlocker(action, awaited);
    if (eventType != ActionButtonEventType::ButtonDown || (!event && !action)) return;
    if (awaited && !IsAimedAt(*awaited)) {
        // The critter stays out while a lesson holds the room, and one that a tap lands on is caught all the same: it
        // may be the shift's only chance at it. The lesson stays for its own tap.
        if (CatchCritterUnderPointer()) return;
        return M::TutorialManager()->NudgeTowardTarget();
    }

    if (event) {
        constexpr TimelineEvent* kNoEvent = nullptr;
        // Taken down before Finish, so that a blocker which finishing the event may put up is not
        // wiped out. The typed null tells which kind of blocker is meant.
        M::IN()->SetTutorialBlocker(kNoEvent, nullptr);
        event->Finish();
    }
    if (awaited) CallMouseEvent(awaited, eventType, PlayerId());
    // Runs after an event too, with the action still empty, so calling an empty Action has to do
    // nothing.
    action();
}

void PlayerController::CallMouseEvent(engine::Object* object, ActionButtonEventType mouseEventType, int playerIndex) {
    if (!object || mouseEventType == ActionButtonEventType::None) return;
    if (mouseEventType != ActionButtonEventType::ButtonDown) return DeliverToCallback(*object, mouseEventType);
    // The level is asked after the press, so the answer already reflects what the press did.
    // Releases and other events never get here and can't end the waiting.
    if (Press(*object, playerIndex) == Targeting::Ends && M::LM()->ActionOperativeTargeted()) {
        M::LM()->OnActionOperativeTargetNotClicked();
    }
}

void PlayerController::ClickOnCallback(ClickCallback* callback, ActionButtonEventType eventType) {
    const auto blocker = M::UI()->buttonBlocker;
    const bool pressed = eventType == ActionButtonEventType::ButtonDown;
    // A press made before the lesson came up was aimed at what it lands on, and is no answer to the lesson.
    const bool aimedBeforeLesson = pressed && blocker->blockerShown && M::IN()->PressMadeBeforeLesson();
    // While the blocker is up, it decides which callback the press may reach, and none is a
    // possible answer. A press from before the lesson skips this and keeps its own callback.
    if (blocker->blockerShown && !aimedBeforeLesson) callback = blocker->GetCallbackByCaller(callback);
    if (callback) {
        callback->Click(eventType, Vec3(engine::Service<engine::Input>().PointerPosition(), 0));
    } else if (blocker->blockerShown && pressed && !aimedBeforeLesson) {
        // Raised for the press alone, so the release of the same tap doesn't count a second time.
        blocker->Button()->onClick.Raise();
    }
}
