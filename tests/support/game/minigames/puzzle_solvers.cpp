/*
 * Solves the puzzle minigames one move at a time. Each Play function reads the state afresh, makes
 * at most one move and returns, so it keeps no plan between calls and a move that went astray is
 * simply taken into account by the next. Aim and slider need a search first, done by the helpers
 * at the top; the others take the first thing that is not yet right.
 */
#include "engine/physics/physics.h"
#include "engine/widgets/button.h"

#include "core/m.h"
#include "level/flow/minigame/minigame_popup.h"
#include "minigames/aim/gun_script.h"
#include "minigames/aim/object_holder.h"
#include "minigames/aim/object_to_create.h"
#include "minigames/slider/grid_builder.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/minigames/solvers.h"
#include "ui/input/player_controller.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kSecondsToLookAtAPuzzle = 0.3f;

using ItemSprites = std::vector<Asset<engine::Sprite>>;

// Items are compared by their sprites, so two cells with the same sprite count as the same
// ingredient.
ItemSprites SpritesOf(const std::vector<Handle<ObjCell>>& items) {
    ItemSprites sprites;
    for (const Handle<ObjCell>& item : items) sprites.push_back(ItemSpriteOf(item->GetObject()));
    return sprites;
}

// True when the items are part of what some card still needs. A match is taken out of the copy, so
// duplicates count: two of A do not fit a card that needs A and B, as the second A finds nothing
// left. No items at all fit whichever card still has ingredients.
bool LeadsToARecipe(const MinigameAim& aim, const ItemSprites& items) {
    return std::ranges::any_of(aim.whatToCreateObjects, [&](const Handle<ObjectToCreate>& card) {
        ItemSprites needed = SpritesOf(card->itemToCreate);
        return card->CurrentIngredientsCount() > 0 &&
               std::ranges::all_of(items, [&](const auto& item) { return engine::RemoveFirst(needed, item); });
    });
}

/// The fullest holder that the loaded item helps, or else one that is spoilt and has to be filled to be emptied.
Handle<ObjectHolder> HolderForLoadedItem(const MinigameAim& aim) {
    Handle<ObjectHolder> best, spoilt;
    for (const Handle<ObjectHolder>& holder : aim.slotsHolders) {
        ItemSprites items = SpritesOf(holder->objCells);
        if (!LeadsToARecipe(aim, items)) spoilt = holder;
        items.push_back(ItemSpriteOf(aim.gunScript->CurrentBullet()));
        // The size is that of the holder before the loaded item joins it. Between holders of one
        // and two items that both gain from it, the second wins; on a tie the earlier one stays.
        if (LeadsToARecipe(aim, items) && (!best || holder->objCells.size() > best->objCells.size())) best = holder;
    }
    return best ? best : spoilt;
}

/// Where a push from that cell ends; nothing when the piece would be lost.
std::optional<int> CellAfterPush(const MinigameSlider& slider, int cell, SliderDirection direction) {
    const Handle<GridBuilder> grid = slider.GetComponent<GridBuilder>();
    const engine::RayHit hit =
        engine::Physics::Raycast(grid->GetElementPosition(cell), slider.GetVectorDirection(direction), 100,
                                 engine::Layers::Mask(PlayerController::MINIGAME_MASK));
    if (!hit) return std::nullopt;
    const int struck = grid->GetElementIndexByPosition(hit.collider->Position());
    // A piece ends on the target itself, but beside anything else that it strikes.
    if (struck == slider.TargetPositionIndex) return struck;
    return slider.getPositionIndexByDirectionAndTargetElementPosition(direction, struck);
}

/// The first push of the shortest way to the target.
std::optional<SliderDirection> BestPush(const MinigameSlider& slider, int start) {
    // A breadth-first search over cells. The map holds the push that began the way to a cell and
    // also marks it as seen, so no cell is queued twice and the search ends even when pushes lead
    // round in circles.
    std::map<int, std::optional<SliderDirection>> firstPushTo{{start, std::nullopt}};
    for (std::deque<int> open{start}; !open.empty(); open.pop_front()) {
        for (const SliderDirection direction : engine::EnumValues<SliderDirection>()) {
            const std::optional<int> next = CellAfterPush(slider, open.front(), direction);
            // From the start the push is the direction itself; further on it is inherited. If
            // right leads from cell 5 to 7, and up from 7 to the target, then 7 carries right, and
            // right is returned.
            const SliderDirection first = firstPushTo[open.front()].value_or(direction);
            if (next == slider.TargetPositionIndex) return first;
            if (next && firstPushTo.emplace(*next, first).second) open.push_back(*next);
        }
    }
    return std::nullopt;
}

}  // namespace

void PlayAim(MinigamePlayer& player, MinigameAim& minigame) {
    if (M::UI()->confirmationPopup->isOpen) {
        player.game.RunSeconds(kSecondsToLookAtAPuzzle);
        player.Tap(M::UI()->confirmationPopup->confirmButton->GetObject());
        return player.game.RunSeconds(kSecondsToLookAtAPuzzle);
    }
    const GunScript& gun = *minigame.gunScript;
    // No move while a shot is under way, as the holder it reaches will have changed by the time
    // the next is chosen.
    if (!minigame.CanShoot() || gun.HasShotInFlight() || gun.currentBulletIsEmpty()) return;

    // An item that nobody needs is thrown between two holders.
    const Handle<ObjectHolder> holder = HolderForLoadedItem(minigame);
    // Half the gap between evenly spaced holders, in degrees: with six they stand 60 apart, so the
    // throw goes 30 to the side of the first.
    const float aside = holder ? 0 : 180 / static_cast<float>(minigame.slotsHolders.size());
    const Vec2 toHolder = (holder ? holder : minigame.slotsHolders.front())->Position() - gun.Position();
    // How far the circle turns while the bullet flies. With ToRotate at 30, a distance of 6 and a
    // bullet speed of 12, the flight lasts 0.5 and the lead is 15 degrees.
    const float lead =
        minigame.baseCircle->ToRotate * glm::length(toHolder) / static_cast<float>(minigame.speedOfBullets);
    player.Tap(Vec2(gun.Position()) + engine::Rotated(toHolder, lead + aside));
}

void PlayColourOrder(MinigamePlayer& player, MinigameCorrectColorOrder& minigame) {
    // The number already chosen is the index of the next colour: after two, index 2 is the third.
    const size_t position = minigame.ChosenColors().size();
    if (position >= minigame.correctColors.size()) return;
    player.game.RunSeconds(kSecondsToLookAtAPuzzle);
    player.Tap(minigame.GetButtonByColorType(minigame.correctColors[position].colorType)->Position());
}

void PlayDragAndDrop(MinigamePlayer& player, MinigameDRAGANDDROP& minigame) {
    for (int index = 0; index < engine::Count(minigame.slots); ++index) {
        if (minigame.IsFilled(index)) continue;
        // Button and slot are paired by index, so there must be a button for every unfilled slot.
        return player.Drag(minigame.elementButtons.at(index)->Position(), minigame.slots[index]->Position());
    }
}

void PlayGears(MinigamePlayer& player, MinigameGears& minigame) {
    if (minigame.IsTurning()) return;
    const Handle<MinigamePopup> popup = minigame.minigamePopup();
    for (const TargetPosition& axle : minigame.gearTargetPositions) {
        if (axle.GetGear() == axle.targetGear) continue;
        // A wrong gear on an axle is cleared by restarting, after which later calls place the
        // gears anew.
        if (axle.HasGear()) return player.Tap(popup->RestartButton->GetObject());
        // Added to both ends, so the length and direction of the drag stay those from gear to
        // axle.
        const Vec2 besideTheAxle{0.2f, 0};
        return player.Drag(Vec2(axle.targetGear->Position()) + besideTheAxle,
                           Vec2(axle.targetTransorm->Position()) + besideTheAxle);
    }
    player.Tap(popup->PlayButton->GetObject());
}

void PlayRotatePuzzle(MinigamePlayer& player, MinigameRotatePuzzle& minigame) {
    for (const Handle<MinigameElementButton>& piece : minigame.elementButtons) {
        if (minigame.IsUpright(*piece)) continue;
        const float side = piece->GetObject()->Rotation() <= 180 ? 1 : -1;
        // A quarter of the width lies midway between the middle and the edge: 1 for a piece 4
        // wide. A piece at 90 is tapped on its right half, one at 270 on its left.
        const float halfway = piece->GetComponent<engine::Collider>()->Bounds().Width() / 4;
        player.Tap(Vec2(piece->Position()) + Vec2(side * halfway, 0));
        // Waits out the turn, so that the next call reads a settled angle.
        return player.game.RunSeconds(minigame.rotationTime);
    }
}

void PlaySlider(MinigamePlayer& player, MinigameSlider& minigame) {
    const int cell = minigame.GetComponent<GridBuilder>()->GetElementIndexByPosition(minigame.slider->Position());
    if (minigame.slider->Moving || cell == minigame.TargetPositionIndex) return;
    const MinigamePopup& popup = *minigame.minigamePopup();
    // Indexed by the value of SliderDirection, so the order here must match the enum's. With no
    // way to the target, the restart button is tapped instead.
    const std::array pads{popup.upButton, popup.downButton, popup.leftButton, popup.rightButton};
    const std::optional<SliderDirection> push = BestPush(minigame, cell);
    player.Tap((push ? pads.at(static_cast<size_t>(*push)) : popup.RestartButton)->GetObject());
}
