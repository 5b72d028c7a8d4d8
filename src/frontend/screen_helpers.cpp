/*
 * Gives the screens of the front end shared steps for texts, visibility, placement, progress and
 * the check for lives. The functions keep no state: they work on the widgets passed in, or ask the
 * managers behind M for the language, the level table and the profile.
 */
#include "frontend/screen_helpers.h"

#include "engine/animation/animator.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/level_sheet.h"
#include "profile/player_profile.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/translator.h"

namespace frontend {

std::string Translate(std::string_view key) { return M::LANG()->Item(key); }

// The label takes the key, which its translator, a dynamic one unless the label came with its own, turns into the text.
void ShowTranslation(engine::Text* label, std::string_view key) {
    Translator* translator = label->GetComponent<Translator>();
    if (!translator) {
        translator = label->GetObject()->AddComponent<Translator>();
        translator->type = Translator::Type::Dynamic;
    }
    label->SetText(std::string(key));
    translator->Refresh();
}

const LevelSheetData* FindLevelRow(const std::string& level) { return M::MM()->LevelSheet()->Find(level); }

void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->SetActive(shown);
}

Handle<engine::CanvasGroup> GroupOf(engine::Object* object) {
    const auto group = object->GetComponent<engine::CanvasGroup>();
    return group ? group : object->AddComponent<engine::CanvasGroup>();
}

void SetGroupShown(engine::CanvasGroup* group, bool shown) {
    if (shown) {
        Extensions::Show(group);
    } else {
        Extensions::Hide(group);
    }
}

// The position is in world space but the scale is local, so the two look equally large only if
// their parents are scaled alike.
void MatchPlace(engine::Object* object, const engine::Object* place) {
    object->SetPosition(place->Position());
    object->SetLocalScale(place->LocalScale());
}

void FireTrigger(const engine::Component* animated, const std::string& trigger) {
    if (!animated) return;
    if (const auto animator = animated->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

std::string FormatProgress(int current, int max) { return fmt::format("{}/{}", current, max); }

// The result is not clamped: 7 of 5 gives 1.4. A max of 0 or less gives 0 instead of a division by
// zero.
float ProgressFraction(int current, int max) {
    return max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0;
}

// Equal texts give false both ways, as a sort needs. Names that differ only in case fall to the
// reversed comparison, which puts small letters first: "anna" comes before "Anna".
bool ComesBeforeAsText(const std::string& a, const std::string& b) {
    const std::string lowerA = engine::ToLower(a), lowerB = engine::ToLower(b);
    return lowerA != lowerB ? lowerA < lowerB : a > b;
}

// The edition is tested first, so outside free-to-play the profile is not asked.
bool IsOutOfLives() { return C::IF_ENABLE_FREE_TO_PLAY && M::PP()->GetLifes() <= 0 && !M::PP()->HasInfiniteLifes(); }

}  // namespace frontend
