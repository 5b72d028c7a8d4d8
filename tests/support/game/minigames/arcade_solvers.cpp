// The moves of the games of speed, search and action.

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_element.h"
#include "minigames/build_path/minigame_build_path.h"
#include "minigames/go_to/minigame_go_to.h"
#include "minigames/hack_n_slash/hack_n_slash_enemy.h"
#include "minigames/hack_n_slash/hack_n_slash_operative.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "minigames/quick_time/minigame_qte.h"
#include "minigames/search/hidden_difference.h"
#include "minigames/search/minigame_search_differences.h"
#include "minigames/sequence/minigame_button_sequence.h"
#include "minigames/simple/minigame_slide.h"
#include "minigames/simple/minigame_struggle.h"
#include "minigames/sort_items/minigame_sort_items.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/minigames/solvers.h"
#include "support/virtual_pad.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

// Tells whether a tap was made, so a caller going through a list can stop at the first element
// that took one. The centre is a world point, which the player turns into a place on the screen.
bool TapIfPressable(MinigamePlayer& player, const engine::Component& element) {
    const auto collider = element.GetComponent<engine::Collider>();
    if (!collider->IsActiveAndEnabled()) return false;
    player.Tap(collider->Bounds().Center());
    return true;
}

/// Towards the nearest enemy, or on to the next room.
Vec2 WayToGo(const MinigameHackNSlash& minigame) {
    // Stays empty until the first enemy is seen. With no enemies the answer is (1, 0), straight to
    // the right.
    std::optional<Vec2> nearest;
    for (const auto& enemy : minigame.GetComponentsInChildren<HackNSlashEnemy>()) {
        const Vec2 way = enemy->Position() - minigame.operative->Position();
        if (!nearest || glm::length(way) < glm::length(*nearest)) nearest = way;
    }
    return nearest.value_or(Vec2(1, 0));
}

/// Where the operative heads and whether it strikes now.
std::pair<Vec2, bool> NextMove(const MinigameHackNSlash& minigame) {
    // With someone in range the way is zero, so the operative stands still while it strikes.
    const bool inRange = minigame.operative->GetCharacterInRange() != nullptr;
    return {inRange ? Vec2(0) : WayToGo(minigame), inRange};
}

// Sets all five keys at each call, so a key no longer wanted is let go. Within 0.3 of a unit an
// axis counts as reached, which keeps the operative from swaying about its goal: a way of (2, 0.1)
// holds Right alone. No attack and a zero way release everything.
void HoldControls(Harness& game, Vec2 way, bool attack) {
    constexpr float kNearEnough = 0.3f;
    game.HoldKey(engine::Key::Space, attack);
    game.HoldKey(engine::Key::Left, way.x < -kNearEnough);
    game.HoldKey(engine::Key::Right, way.x > kNearEnough);
    game.HoldKey(engine::Key::Down, way.y < -kNearEnough);
    game.HoldKey(engine::Key::Up, way.y > kNearEnough);
}

/// Where a person taps an enemy: the middle of its body, and only while it is on screen.
std::optional<Vec2> ScreenPointOfEnemy(const MinigameHackNSlash& minigame, const HackNSlashEnemy& enemy) {
    constexpr float kBodyMiddle = 1.0f;
    // The size without its sign, so a flipped figure still has its middle above its position. At y
    // 2 with a scale of 1.5 the middle is at 3.5.
    const float scale = std::abs(enemy.GetObject()->LocalScale().y);
    const Vec2 middle = Vec2(enemy.Position()) + Vec2(0, kBodyMiddle * scale);
    const Vec2 point = minigame.camera->WorldToScreenPoint(Vec3(middle, 0));
    const Vec2 screen = engine::Screen::Size();
    // A point on the very edge still counts as on screen.
    if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) return std::nullopt;
    return point;
}

}  // namespace

// Makes one move for each call: a tap on the nearest active enemy in view, or else a short walk to
// the right when no fight is on. Nearness is measured in the world between positions, not between
// points on the screen.
void FightEnemiesByPointer(MinigamePlayer& player, MinigameHackNSlash& minigame) {
    const Vec2 operative = minigame.operative->Position();
    std::optional<Vec2> nearest;
    float nearestDistance = 0;
    for (const auto& enemy : minigame.GetComponentsInChildren<HackNSlashEnemy>()) {
        if (!enemy->active) continue;
        const auto point = ScreenPointOfEnemy(minigame, *enemy);
        const float distance = glm::distance(Vec2(enemy->Position()), operative);
        // The nearest distance means something only once an enemy has been chosen, so the empty
        // case is tested first.
        if (point && (!nearest || distance < nearestDistance)) {
            nearest = point;
            nearestDistance = distance;
        }
    }
    // An enemy in view comes before walking, whether or not the room's fight is on.
    if (nearest) return player.TapOnScreen(*nearest);
    // The enemies of a fight come in from beside the screen; after the fight, the way on is to the right.
    if (minigame.currentRoom && minigame.currentRoom->isActive) return;
    constexpr float kAheadOnScreen = 0.9f;
    constexpr float kHoldSeconds = 0.6f;
    const Vec2 feet = minigame.camera->WorldToScreenPoint(Vec3(operative, 0));
    // Nine tenths across the screen, 1152 on a width of 1280, and level with the feet, so the
    // press points straight sideways. It is held for a while because walking lasts as long as the
    // press.
    player.game.PressAt({engine::Screen::Size().x * kAheadOnScreen, feet.y});
    player.game.RunSeconds(kHoldSeconds);
    player.game.Release();
}

// Decides afresh up to 20 times in one move, running the game after each decision, and stops early
// when the minigame ends.
void FightEnemiesByKeys(MinigamePlayer& player, MinigameHackNSlash& minigame) {
    constexpr int kDecisionsPerMove = 20;
    for (int i = 0; i < kDecisionsPerMove && minigame.IsActive(); ++i) {
        const auto [way, attack] = NextMove(minigame);
        HoldControls(player.game, way, attack);
        player.game.RunFrames();
    }
    // Reached however the loop ends; without it the last keys would stay down into whatever comes
    // next.
    HoldControls(player.game, {0, 0}, false);
}

void FightEnemiesByPad(VirtualPad& pad, MinigameHackNSlash& minigame) {
    // Each change of the pad takes a few frames to be seen.
    constexpr int kDecisionsPerMove = 7;
    // Remembers the state of the button, so the pad is told only of changes and no frames go on
    // repeating them.
    bool attacking = false;
    for (int i = 0; i < kDecisionsPerMove && minigame.IsActive(); ++i) {
        const auto [way, attack] = NextMove(minigame);
        // A strike always comes with a zero way, which has no direction to normalise; otherwise
        // the stick goes to full tilt however far the goal is.
        pad.Tilt(attack ? Vec2(0) : engine::Normalized(way));
        if (attack != attacking) pad.Hold(engine::PadButton::East, attacking = attack);
    }
    pad.Tilt({0, 0});
    if (attacking) pad.Hold(engine::PadButton::East, false);
}

void PressNextButton(MinigamePlayer& player, MinigameButtonSequence& minigame) {
    // Buttons may overlap, and the one in front is the one that a tap reaches.
    std::vector<Handle<MinigameElementButton>> buttons = minigame.buttonsToPress;
    // Sorts a copy, so the minigame's own list keeps its order. The smallest z is in front: of
    // buttons at 0.5 and -1, the one at -1 is tried first.
    std::ranges::sort(buttons, {}, [](const auto& button) { return button->Position().z; });
    for (const auto& button : buttons) {
        if (TapIfPressable(player, *button)) return;
    }
}

void FindSpot(MinigamePlayer& player, MinigameSearchDifferences& minigame) {
    for (const auto& spot : minigame.differencesToHide) {
        // One spot for each call; spots no longer active are passed over before their collider is
        // looked at.
        if (spot->isActive && TapIfPressable(player, *spot)) return;
    }
}

// Takes the first that applies: a story bubble, then a quick time game running in a target's
// popup, then a target's button. The order matters, because a bubble or popup has to be dealt with
// before the next place can be chosen.
void VisitPlace(MinigamePlayer& player, MinigameGoTo& minigame) {
    if (M::LM()->storyBubble) {
        // The line is read before it is tapped away: a tap made as its bubble opens does not answer it.
        constexpr float kReadingSeconds = 0.5f;
        player.game.RunSeconds(kReadingSeconds);
        return player.game.TapAt(engine::Screen::Size() / 2.f);
    }
    for (const MinigameGoTo::Target& target : minigame.targets) {
        const auto quickTime = target.minigamePopup.As<MinigameQTE>();
        if (quickTime && quickTime->IsActive()) return PressLitButton(player, *quickTime);
    }
    for (const MinigameGoTo::Target& target : minigame.targets) {
        if (target.button->GetObject()->IsActive()) return player.game.Tap(target.button);
    }
}

void SortNextItem(MinigamePlayer& player, MinigameSORTITEMS& minigame) {
    const auto next = std::ranges::find(minigame.elements, false, &MinigameSORTITEMS::Element::placed);
    // While input is locked the call does nothing, and the same item is found again at the next.
    // The end is ruled out before the element is used.
    if (!minigame.inputLocked && next != minigame.elements.end()) TapIfPressable(player, *next->button);
}

void PressLitButton(MinigamePlayer& player, MinigameQTE& minigame) {
    if (minigame.complete) return;
    for (const auto& button : minigame.buttons) {
        // Only the button wearing the right skin is pressed. When none wears it yet, the call
        // passes without a tap.
        if (button->GetObject()->IsActive() && button->skinType == minigame.rightButtonSkin) {
            return player.Tap(button->GetObject());
        }
    }
}

void TurnTile(MinigamePlayer& player, MinigameBuildPath& minigame) {
    // Taps the first tile for which CheckCorectness gives true, one for each call, and none when
    // it gives true for no tile.
    const auto tile = std::ranges::find_if(minigame.elements, MinigameBuildPath::CheckCorectness);
    if (tile != minigame.elements.end()) player.Tap(tile->Tr->Position());
}

void PressOnlyButton(MinigamePlayer& player, Minigame& minigame) {
    TapIfPressable(player, *minigame.GetComponentInChildren<MinigameElementButton>());
}

void SlideToAndFro(MinigamePlayer& player, MinigameSlide& minigame) {
    const auto element = minigame.GetComponentInChildren<MinigameElementSlider>();
    const engine::Rect track = element->GetComponent<engine::RectTransform>()->ScreenBounds();
    // Heads for the right end until the value reaches 1, then for the left: from 0.4 it goes
    // right, from 1 left. Repeated calls thus sweep the slider both ways.
    const float end = element->slider->NormalizedValue() < 1 ? track.max.x : track.min.x;
    player.DragOnScreen(Harness::ScreenPointOf(element->handle), {end, track.Center().y});
}

void Tug(MinigamePlayer& player, MinigameSTRUGGLE& minigame) {
    if (minigame.complete) return;
    const Vec2 handle = minigame.GetComponentInChildren<MinigameElementSlider>()->handle->Position();
    // Both points are in the world, a full drag range apart, and the player turns them into screen
    // points.
    player.Drag(handle, handle + Vec2(minigame.dragRange, 0), 0.3f);
}
