/*
 * Collects fired items in a holder and turns the circle that carries the holders. A shot entering
 * the trigger goes back to the gun's pool, and its item is then added to objCells and shown on the
 * pile and on a marker. The third item hands the holder to delegateResult for judging, while a
 * counted shot that leaves it unfilled runs OnFailEvent. filledCellsCounter is the next free place
 * and grows along with objCells; ClearCells resets both and starts the fade that StopCoroutines
 * can cut short.
 */
#include "minigames/aim/object_holder.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

#include "minigames/aim/gun_script.h"

namespace {

constexpr float kPileFadeTime = 1;

void TurnBy(engine::Object& object, float degrees) { object.SetLocalRotation(object.LocalRotation() + degrees); }

}  // namespace

void ObjectHolder::Describe(engine::Fields& fields) {
    MinigameElement::Describe(fields);
    fields("objCells", objCells);
    fields("holdersChildren", holdersChildren);
}

void ObjectHolder::ReportBrokenFields() const {
    // With two markers the message names item 3, the first one without a place.
    if (engine::Count(holdersChildren) < kCapacity) {
        engine::ReportBrokenField(*this, "holdersChildren",
                                  fmt::format("has no marker for item {}", engine::Count(holdersChildren) + 1));
    }
    for (const Handle<engine::Object>& marker : holdersChildren) {
        const Handle<engine::Object> picture = marker ? marker->Child(0) : nullptr;
        if (!picture || !picture->GetComponent<engine::SpriteRenderer>())
            engine::ReportBrokenField(*this, "holdersChildren", "holds a marker without a picture child");
    }
}

void ObjectHolder::OnCreate() {
    GetComponent<engine::Collider>()->TriggerEntered.Subscribe(this, &ObjectHolder::OnTriggerEntered);
}

void ObjectHolder::Init(Callback<ObjectHolder*> ChecktheGoalsAction, GunScript* gunScript, bool showHolderChildren,
                        Action onFail) {
    delegateResult = std::move(ChecktheGoalsAction);
    OnFailEvent = std::move(onFail);
    // Only the first call sees the scene's own objCells, because SetCells below clears the list
    // and play refills it. Later calls renew the callbacks but keep the first gun and the pile
    // pictures, which would otherwise double with each restart.
    if (!std::exchange(initialized, true)) {
        initialObjCells = objCells;
        gun = gunScript;
        for (int index = 0; index < engine::Count(holdersChildren); ++index) {
            rezultCells.push_back(PileItem("objRezultCell", GetObject(), index, nullptr));
        }
    }
    ToggleHolderChildren(showHolderChildren);
    SetCells();
}

// ClearCells starts a fade and StopCoroutines ends it at once, so a new round begins without
// leftovers. The starting items are copied in only after the clearing, and take places 0, 1 and so
// on as the counter grows.
void ObjectHolder::SetCells() {
    ClearCells();
    StopCoroutines();
    objCells = initialObjCells;
    for (const Handle<ObjCell>& item : objCells) AddItemToCells(item->GetObject(), filledCellsCounter);
}

void ObjectHolder::OnTriggerEntered(engine::Collider* other) {
    const Handle<BulletShot> shot = other->GetComponent<BulletShot>();
    if (!shot || !shot->IsVisible) return;
    // Its flight ends first, since placing it may ask whether any shot is still under way.
    shot->HasCollided = true;
    gun->ReturnToPool(shot);
    // A holder that is already full swallows the shot without placing it. The item is read after
    // its return to the pool, and objCells keeps a handle to it, not a copy.
    if (engine::Count(objCells) < kCapacity) PlaceObject(shot->GetObject());
}

void ObjectHolder::PlaceObject(engine::Object* obj) {
    StopCoroutines();
    const Handle<ObjCell> item = obj->GetComponent<ObjCell>();
    objCells.push_back(item);
    AddItemToCells(obj, filledCellsCounter);
    // The judging callback checks the remaining shots itself, so OnFailEvent is needed only when
    // the holder isn't full.
    if (engine::Count(objCells) == kCapacity) {
        delegateResult(this);
    } else if (item->HasShotCount) {
        OnFailEvent();
    }
}

void ObjectHolder::AddItemToCells(engine::Object* obj, int index) {
    if (!engine::IsIndexOf(rezultCells, index) || !engine::IsIndexOf(holdersChildren, index)) {
        engine::ReportBrokenField(*this, "holdersChildren", fmt::format("has no marker for item {}", index + 1));
    } else {
        // The pile picture is hidden by its alpha and the marker's picture by being inactive, so
        // both are restored on each. A marker switched off by ToggleHolderChildren still hides its
        // picture.
        for (const Handle<engine::Object>& picture : {rezultCells[index], holdersChildren[index]->Child(0)}) {
            const Handle<engine::SpriteRenderer> renderer =
                picture ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!renderer) {
                engine::ReportBrokenField(*this, "holdersChildren", "holds a marker without a picture child");
                continue;
            }
            renderer->sprite = ItemSpriteOf(obj);
            renderer->color.a = 1;
            picture->SetActive(true);
        }
    }
    cellsCleared = false;
    ++filledCellsCounter;
}

void ObjectHolder::ClearCells() {
    // The winning holder is cleared twice in a row, by CheckIfReachesTheGoal and then by
    // DisableAllLeftObjectsItems. The flag keeps the second call from starting another fade;
    // AddItemToCells lowers it again.
    if (std::exchange(cellsCleared, true)) return;
    DisableRezultCells();
    for (const Handle<engine::Object>& marker : holdersChildren) marker->Child(0)->SetActive(false);
    objCells.clear();
    filledCellsCounter = 0;
}

void ObjectHolder::DisableRezultCells() {
    for (const Handle<engine::Object>& cell : rezultCells) {
        const Handle<engine::SpriteRenderer> renderer = cell->GetComponent<engine::SpriteRenderer>();
        // Pictures of unused places have alpha 0, and a fade from 1 would make them flash up.
        if (renderer->color.a < 1) continue;
        const auto setAlpha = [renderer](float alpha) { renderer->color.a = alpha; };
        currentCoroutines.push_back(engine::Tween::Value(this, 1, 0, kPileFadeTime, setAlpha).InRealTime());
    }
}

// What was fading goes at once, or it would stay half seen under the next items.
void ObjectHolder::StopCoroutines() {
    for (const engine::Tween& fade : std::exchange(currentCoroutines, {})) fade.Stop();
    // Pictures below the counter show items still held and keep their alpha: with one item held,
    // picture 0 stays and the rest are blanked.
    for (const auto& cell : std::span(rezultCells).subspan(filledCellsCounter)) {
        cell->GetComponent<engine::SpriteRenderer>()->color.a = 0;
    }
}

void ObjectHolder::ToggleHolderChildren(bool show) {
    for (const Handle<engine::Object>& marker : holdersChildren) marker->SetActive(show);
}

void ObjectClockWiseRotator::OnUpdate(bool rotateChild) {
    const float step = ToRotate * engine::Time::Delta();
    TurnBy(*GetObject(), step);
    for (engine::Object* holder : GetObject()->ChildrenView()) {
        if (!rotateChild) {
            holder->SetRotation(0);
            continue;
        }
        // The holder inherits the circle's turn, so twice the step back leaves it turning
        // backwards. With a step of 3 degrees the circle gains 3, the holder ends at -3, and the
        // markers' own 3 bring them back to 0. Each child must carry an ObjectHolder here.
        TurnBy(*holder, -2 * step);
        for (const auto& marker : holder->GetComponent<ObjectHolder>()->holdersChildren) TurnBy(*marker, step);
    }
}
