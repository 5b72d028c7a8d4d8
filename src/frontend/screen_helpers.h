#pragma once

#include "engine/engine.h"
#include "engine/widgets/button.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

struct LevelSheetData;

// Small steps that all screens of the front end take.
namespace frontend {

/// What the free-to-play edition plays a level on once all three stars are earned.
inline constexpr int kReplayDifficulty = 3;

std::string Translate(std::string_view key);
/// Shows the translation of `key` on the label, and translates it again whenever the language changes.
void ShowTranslation(engine::Text* label, std::string_view key);

/// Null for a level that the level table lacks.
const LevelSheetData* FindLevelRow(const std::string& level);

/// Activates or deactivates a part of a screen, which the screen may lack.
void SetShown(engine::Object* object, bool shown);
void SetShown(engine::Component* component, bool shown);
/// The object's own, which is added if it has none.
Handle<engine::CanvasGroup> GroupOf(engine::Object* object);
/// Hides it from the eye and from the pointer, while its objects stay active.
void SetGroupShown(engine::CanvasGroup* group, bool shown);
/// Gives `object` the world position and the scale of `place`.
void MatchPlace(engine::Object* object, const engine::Object* place);

/// Makes `action` the one thing that `owner` does on a click. What others, tutorials say, have hooked on stays.
template <class Owner, class Function>
void SetClickAction(engine::Button* button, Owner* owner, Function action) {
    if (!button) return;
    button->onClick.UnsubscribeAll(owner);
    button->onClick.Subscribe(owner, std::move(action));
}

/// Does nothing for an object without an animator.
void FireTrigger(const engine::Component* animated, const std::string& trigger);

/// "3/5".
std::string FormatProgress(int current, int max);
/// 0 when there is nothing to earn.
float ProgressFraction(int current, int max);

/// The order in which a reader expects names: letter case only decides between otherwise equal ones.
bool ComesBeforeAsText(const std::string& a, const std::string& b);

/// Leaves as many of three stars showing as a level has; a single one takes the middle one's place.
template <class Star>
void ShowStars(const std::vector<Handle<Star>>& stars, int amount) {
    if (amount == 1) MatchPlace(stars.at(0)->GetObject(), stars.at(1)->GetObject());
    if (amount != 1 && amount != 2) return;
    for (size_t i = amount; i < stars.size(); ++i) stars[i]->GetObject()->SetActive(false);
}

/// The free-to-play edition lets no level start without a life.
bool IsOutOfLives();

}  // namespace frontend
