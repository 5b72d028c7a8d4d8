/*
 * Runs a station with up to four interactions, each reached by a controller button and marked by a
 * hint. Start gathers the interactions that have an object and assigns their buttons, so activity
 * checks, button lookups and hints depend on it having run. An override object, while in use,
 * takes the place of the interactions in lookups and hints. Selecting the station shows the hints,
 * and deselecting it hides them and ends the grace period that follows dropping an override.
 */
#include "ui/input/selection/selectable_station.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "ui/input/selection/controller_hints.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kUnavailableStationAlpha = 0.7f;

bool IsPresent(const engine::Object* object) { return object && object->IsActive(); }

/// The buttons of a station with `count` interactions, from left to right.
std::vector<ActionButtonType> DefaultButtons(size_t count) {
    using enum ActionButtonType;
    // A lone interaction needs no particular button, because the station lets any button reach it.
    if (count == 1) return {None};
    if (count == 2) return {ButtonLeft, ButtonRight};
    // Also serves three interactions, which take left, up and right and leave ButtonDown unused.
    return {ButtonLeft, ButtonUp, ButtonRight, ButtonDown};
}

}  // namespace

void SelectableStation::Interaction::Describe(engine::Fields& fields) {
    fields("interactionObject", interactionObject, engine::optional);
    fields("controllerHintPlaceTransform", controllerHintPlaceTransform, engine::optional);
    fields("customInteractionButton", customInteractionButton);
}

bool SelectableStation::Interaction::IsActive() const { return IsPresent(interactionObject); }

void SelectableStation::Interaction::SetHintPoistion(engine::Object* hint, engine::Object* target) {
    hint->SetPosition(controllerHintPlaceTransform ? controllerHintPlaceTransform->Position()
                                                   : target->Position() + Vec3(GetBottomRightCorner(), 0));
}

Vec2 SelectableStation::Interaction::GetBottomRightCorner() {
    // Measured once and kept, so a later change in the object's size doesn't move the hint. The
    // interaction object must exist by then.
    if (!_bottomRightCorner) {
        const auto sprite = interactionObject->GetComponent<engine::SpriteRenderer>();
        const auto box = interactionObject->GetComponent<engine::BoxCollider>();
        const engine::Rect bounds = sprite ? sprite->Bounds() : box ? box->Bounds() : engine::Rect{};
        // Only the horizontal extent is kept, so the hint moves sideways from the target and stays
        // at its height.
        _bottomRightCorner = Vec2(bounds.Extents().x, 0);
    }
    return *_bottomRightCorner;
}

void SelectableStation::Describe(engine::Fields& fields) {
    SelectableObject::Describe(fields);
    fields("keyObjectType", keyObjectType);
    fields("interaction1", interaction1);
    fields("interaction2", interaction2);
    fields("interaction3", interaction3);
    fields("interaction4", interaction4);
    fields("spriteRenderer", spriteRenderer, engine::optional);
    fields("useOverrideGameObject", useOverrideGameObject);
    fields("overrideGameObject", overrideGameObject, engine::optional);
    fields("overrideControllerHintPlaceTransform", overrideControllerHintPlaceTransform, engine::optional);
}

void SelectableStation::Start() {
    // Stores pointers to this station's own members, in order and without gaps: with only the
    // first and third filled in, the third becomes the second entry and defaults to ButtonRight.
    // Entries are appended, so a second run would duplicate them.
    for (Interaction* interaction : {&interaction1, &interaction2, &interaction3, &interaction4}) {
        if (interaction->interactionObject) _interactions.push_back(interaction);
    }
    AssignButtons();
}

void SelectableStation::AssignButtons() {
    // With a single interaction, a custom button affects the hint but not the lookup, which
    // accepts any button.
    _interactOnAnyButton = _interactions.size() == 1;
    if (_interactions.empty())
        return DebugManager::PromptWarning("SelectableStation: " + Name() + " has no interactions");

    const auto defaults = DefaultButtons(_interactions.size());
    for (size_t i = 0; i < _interactions.size(); ++i) {
        const ActionButtonType custom = _interactions[i]->customInteractionButton;
        // A custom button replaces only its own default and the others don't shift. If the first
        // of two is set to ButtonRight, both end up on ButtonRight, and the lookup returns the
        // first that is active.
        _interactions[i]->interactionButton = custom != ActionButtonType::None ? custom : defaults[i];
    }
}

ActionButtonType SelectableStation::GetDefaultActionButton(int index) {
    using enum ActionButtonType;
    // This order differs from the one used to assign buttons to interactions: index 2 gives
    // ButtonLeft here. An index out of range gives None.
    constexpr std::array kButtons{ButtonDown, ButtonUp, ButtonLeft, ButtonRight};
    return engine::IsIndexOf(kButtons, index) ? kButtons[index] : None;
}

bool SelectableStation::CheckIfActive() {
    return GetObject()->IsActive() && AnyObjectActive() && KeyObjectActive() && AllConditionsAreMet();
}

bool SelectableStation::AnyObjectActive() const {
    // `toDeselectFlag` keeps this check true after an override is dropped, even with no active
    // interaction, until OnDeselect clears it.
    return std::ranges::any_of(_interactions, &Interaction::IsActive) || useOverrideGameObject || toDeselectFlag;
}

bool SelectableStation::KeyObjectActive() const {
    // With neither a key type nor an override there is nothing to require. Otherwise the key
    // object must exist and be active, and an override serves as the key whatever the type says.
    return (keyObjectType == ObjectType::None && !useOverrideGameObject) || IsPresent(GetKeyObject());
}

Handle<engine::Object> SelectableStation::GetKeyObject() const {
    if (useOverrideGameObject) return overrideGameObject;
    switch (keyObjectType) {
        case ObjectType::Interaction1: return interaction1.interactionObject;
        case ObjectType::Interaction2: return interaction2.interactionObject;
        case ObjectType::Interaction3: return interaction3.interactionObject;
        case ObjectType::Interaction4: return interaction4.interactionObject;
        default: return nullptr;
    }
}

bool SelectableStation::AllConditionsAreMet() const {
    // A station without condition components passes.
    return std::ranges::all_of(GetComponents<ISelectableActivationCondition>(),
                               [](const auto& condition) { return condition->ConditionIsMet(); });
}

Handle<engine::Object> SelectableStation::GetInteractionGameObject(ActionButtonType buttonType) {
    if (useOverrideGameObject) return overrideGameObject;
    for (const Interaction* interaction : _interactions) {
        // Inactive interactions are passed over, so a button whose interaction is inactive falls
        // through to the station's own object rather than to null.
        const bool matches = _interactOnAnyButton || interaction->interactionButton == buttonType;
        if (matches && interaction->IsActive()) return interaction->interactionObject;
    }
    return GetObject();
}

void SelectableStation::SetOverrideGameObject(engine::Object* target) {
    overrideGameObject = target;
    // Activity is sampled once, at this call: an inactive target is stored but not put to use, and
    // activating it later doesn't change that.
    useOverrideGameObject = IsPresent(target);
}

void SelectableStation::ResetOverrideGameObject() {
    SetOverrideGameObject(nullptr);
    toDeselectFlag = true;
}

void SelectableStation::Select(int playerId) {
    if (useOverrideGameObject) {
        const auto place = overrideControllerHintPlaceTransform;
        // The null interaction makes the hint sit directly on the place or the override object,
        // without a corner offset.
        return DisplayControllerHint(playerId, nullptr, place ? place : overrideGameObject, ActionButtonType::None);
    }
    for (Interaction* interaction : _interactions) {
        // Inactive interactions are included; their state is passed on when the hint is shown.
        DisplayControllerHint(playerId, interaction, interaction->interactionObject, interaction->interactionButton);
    }
}

void SelectableStation::DisplayControllerHint(int playerId, Interaction* interaction, engine::Object* target,
                                              ActionButtonType button) {
    const auto hint = GetGlobalControllerHint(button, playerId);
    if (!hint || !target) return;
    // An override with its own hint place counts as available even if the place object is
    // inactive, because the place only positions the hint.
    const bool overridden = useOverrideGameObject && overrideGameObject && overrideControllerHintPlaceTransform;
    ControllerHints::Show(*hint, playerId, target->IsActive() || overridden, kUnavailableStationAlpha);
    interaction ? interaction->SetHintPoistion(hint->GetObject(), target) : hint->SetPosition(target->Position());
}

Handle<engine::RectTransform> SelectableStation::GetGlobalControllerHint(ActionButtonType button, int playerId) {
    return ControllerHints::Find(button, playerId);
}

void SelectableStation::OnDeselect(int playerId) {
    if (spriteRenderer) spriteRenderer->color = Color::White();
    toDeselectFlag = false;
    HideControllerHints(playerId);
}

// Covers all of the player's hints, not just those that this station displayed.
void SelectableStation::HideControllerHints(int playerId) { M::UI()->HideAllHintsForPlayer(playerId); }
