/*
 * Keeps the recipe cards and the tray of missed items. A card's Init restores its counter and look
 * for a new round; IsCorrect then compares a holder's items with the recipe, and DeacreaseCounter
 * counts the matches down. At zero the card fades out and runs its action once. The tray fills its
 * slots in order and runs its own action when they are used up.
 */
#include "minigames/aim/object_to_create.h"

#include "engine/render/world_text.h"

#include "minigames/aim/bullet_shot.h"

namespace {

constexpr float kCardFadeTime = 1;

}  // namespace

void ObjectToCreate::Describe(engine::Fields& fields) {
    fields("IngredientsCount", IngredientsCount);
    fields("IngredientsCountText", IngredientsCountText);
    fields("itemToCreate", itemToCreate);
    fields("itemHolders", itemHolders);
}

void ObjectToCreate::Init(Action action) {
    onGoalCompleteAction = std::move(action);
    _currentIngredientsCount = IngredientsCount;
    ShowCurrentIngredientsCount(_currentIngredientsCount);
    SetInitialState(GetObject());
    ShowSearchedObjects();
}

bool ObjectToCreate::IsCorrect(const std::vector<Handle<ObjCell>>& cells) const {
    const auto sprite = [](const Handle<ObjCell>& cell) { return cell->GetItemSprite(); };
    // Compares sprites, with their number: A, A, B matches A, B, A but not A, B, B. Lists of
    // different length never match.
    return std::ranges::is_permutation(cells, itemToCreate, {}, sprite, sprite);
}

void ObjectToCreate::DeacreaseCounter() {
    // With a count of 2, the first call only updates the text, and the second starts the fade and
    // runs the action. Further calls leave it at 0.
    if (_currentIngredientsCount > 0 && --_currentIngredientsCount == 0) {
        currentCoroutine = AnimateMaterialAlpha(GetObject(), 0, kCardFadeTime);
        onGoalCompleteAction();
    }
    ShowCurrentIngredientsCount(_currentIngredientsCount);
}

void ObjectToCreate::ShowCurrentIngredientsCount(int ingredientsCount) {
    IngredientsCountText->SetText(std::to_string(ingredientsCount));
}

void ObjectToCreate::ShowSearchedObjects() {
    // Init runs again on a restart, so the old pictures must go or they would pile up.
    for (const Handle<engine::Object>& old : std::exchange(_placeHolders, {})) engine::Destroy(old);
    for (int index = 0; index < engine::Count(itemToCreate); ++index) {
        _placeHolders.push_back(PileItem("ItemPlaceHolder", GetObject(), index, itemToCreate[index]->GetItemSprite()));
        // Needs a slot for each ingredient; at() throws when itemHolders is shorter.
        itemHolders.at(index)->SetCell(itemToCreate[index]->GetObject());
    }
}

void ObjectToCreate::SetInitialState(engine::Object* gameObject) {
    // A fade still running from the last round would overwrite the alpha set next.
    currentCoroutine.Stop();
    SetMaterialAlpha(gameObject, 1);
}

void ObjectToCreate::SetMaterialAlpha(engine::Object* gameObject, float alpha) {
    for (const auto& renderer : gameObject->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->color.a = alpha;
    }
}

engine::Tween ObjectToCreate::AnimateMaterialAlpha(Handle<engine::Object> gameObject, float alpha, float overtime) {
    // The start value comes from the renderer on the object itself, which must have one. All child
    // renderers then follow that single value.
    const float from = gameObject->GetComponent<engine::Renderer>()->color.a;
    const auto setAlpha = [gameObject](float value) { SetMaterialAlpha(gameObject, value); };
    return engine::Tween::Value(this, from, alpha, overtime, setAlpha).InRealTime();
}

void WastedObjectCollector::Init(Action onWarning, int missesAllowed) {
    _warningAction = std::move(onWarning);
    allowedMisses = missesAllowed;
    warningCount = 0;
}

void WastedObjectCollector::AddWastedObject(engine::Object* obj) {
    // With 2 misses allowed, the first two fill slots 0 and 1; the third and later ones only run
    // the action. wastedObjects needs at least allowedMisses entries.
    if (warningCount >= allowedMisses) return _warningAction();
    wastedObjects.at(warningCount++)->GetComponent<ObjCell>()->SetCell(obj);
}
