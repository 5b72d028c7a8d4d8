/*
 * Flies shots across the view and handles the pictures that stand for items. Init starts a flight,
 * OnUpdate moves the shot along its rotation, and leaving the view ends it through the renderer's
 * signal.
 */
#include "minigames/aim/bullet_shot.h"

#include "engine/render/sprite_renderer.h"

#include "ui/input/player_controller.h"

void BulletShot::OnCreate() {
    if (const auto renderer = GetComponent<engine::Renderer>()) {
        renderer->VisibilityChanged().Subscribe(this, &BulletShot::OnVisibilityChanged);
    }
}

void BulletShot::Init(Action action) {
    IsVisible = true;
    HasCollided = false;
    checkBulletEvent = std::move(action);
}

void BulletShot::OnUpdate() {
    // Rotation 0 points straight up.
    const Vec2 heading = engine::Rotated({0, 1}, GetObject()->Rotation());
    SetPosition(Position() + Vec3(heading * Speed * engine::Time::Delta(), 0));
}

// A caught shot uses up its HasCollided flag here and reports nothing. Otherwise clearing
// IsVisible makes the action run at most once per Init.
void BulletShot::OnVisibilityChanged(bool seen) {
    if (seen || std::exchange(HasCollided, false)) return;
    if (std::exchange(IsVisible, false)) checkBulletEvent();
}

void ObjCell::SetCell(engine::Object* obj) {
    ObjSprite = ItemSpriteOf(obj);
    const Handle<engine::Object> picture = GetObject()->Child(0);
    picture->GetComponent<engine::SpriteRenderer>()->sprite = ObjSprite;
    picture->SetActive(true);
    IsEmpty = false;
}

void ObjCell::RemoveSprite() {
    GetObject()->Child(0)->SetActive(false);
    IsEmpty = true;
}

Asset<engine::Sprite> ObjCell::GetItemSprite() {
    // Without an earlier SetCell, the object's own sprite is taken and remembered.
    if (!ObjSprite) ObjSprite = ItemSpriteOf(GetObject());
    return ObjSprite;
}

Asset<engine::Sprite> ItemSpriteOf(const engine::Object* item) {
    return item->GetComponent<engine::SpriteRenderer>()->sprite;
}

Handle<engine::Object> PileItem(const std::string& name, engine::Object* parent, int index,
                                Asset<engine::Sprite> sprite) {
    const Handle<engine::Object> picture = engine::Object::Create(name, parent);
    picture->SetLayer(PlayerController::MINIGAME_MASK);
    // Index 0 lies at depth -1 and index 2 at -3, in front of it.
    picture->SetLocalPosition({0, 0, -(index + 1)});
    picture->AddComponent<engine::SpriteRenderer>()->sprite = std::move(sprite);
    return picture;
}
