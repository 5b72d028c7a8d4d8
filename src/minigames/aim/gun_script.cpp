/*
 * Aims, loads and fires items, reusing shots from one pool per kind. Init must come before
 * SetBullet, which needs the cell found there, and SpawnObjects before Fire. Pools and
 * _objectsToPool share their indices, and a shot finds its pool by its sprite.
 */
#include "minigames/aim/gun_script.h"

namespace {

constexpr int kPoolLimit = 10;
constexpr int kPoolInitialSize = 5;

}  // namespace

void GunScript::Init(float speedOfBullet, Action action) {
    _bulletCell = GetComponentInChildren<ObjCell>();
    _speed = speedOfBullet;
    checkBulletEvent = std::move(action);
}

void GunScript::SpawnObjects(const std::vector<Handle<engine::Object>>& objectsToPool) {
    // Shots go back while the old pools and kinds still match; only then are the pools emptied and
    // their objects destroyed.
    KillAllTheBullets();
    for (const BulletShotPool& pool : std::exchange(Pools, {})) {
        for (const Handle<BulletShot>& item : pool.totalObjectsInPool) engine::Destroy(item->GetObject());
    }
    _objectsToPool = objectsToPool;
    for (const Handle<engine::Object>& kind : _objectsToPool) {
        Pools.emplace_back().Init(kind->GetComponent<BulletShot>(), kPoolLimit, kPoolInitialSize,
                                  GetObject()->Parent());
    }
}

void GunScript::SetBullet(engine::Object* obj) {
    _currentBullet = obj;
    _bulletCell->SetCell(obj);
}

void GunScript::FaceMouse(Vec2 mousePosition) {
    const Vec2 up = mousePosition - Vec2(Position());
    // The angle is measured from straight up: a mouse directly above gives 0 degrees, one directly
    // to the right -90. A mouse exactly on the gun has no direction, so the rotation stays.
    if (up != Vec2(0)) GetObject()->SetRotation(std::atan2(-up.x, up.y) * engine::kRadToDeg);
}

// Needs an item loaded with SetBullet, since each shot unloads the gun. On false nothing was fired
// and the item stays loaded.
bool GunScript::Fire(std::optional<int> shotsLeft) {
    const int kind = getIndexOfSubArray(_currentBullet);
    if (!engine::IsIndexOf(Pools, kind)) {
        engine::ReportBrokenField(*this, "objectsToShoot", "holds no item with the sprite of the loaded one");
        return false;
    }
    const Handle<BulletShot> shot = Pools[kind].GetFromPool();
    if (!shot) return false;
    shot->HasShotCount = shotsLeft.has_value();
    shot->CurrentShotCount = shotsLeft.value_or(0);
    shot->Speed = _speed;
    SendBullet(shot);
    return true;
}

void GunScript::SendBullet(BulletShot* bulletShot) {
    bulletShot->SetPosition(Position());
    bulletShot->GetObject()->SetRotation(GetObject()->Rotation());
    // A reused shot is still in the list from its earlier flight; the flag keeps it from being
    // added twice.
    if (!std::exchange(bulletShot->IsAdded, true)) _bulletShots.emplace_back(bulletShot);
    bulletShot->Init(checkBulletEvent);
    _currentBullet = nullptr;
    _bulletCell->RemoveSprite();
}

void GunScript::OnUpdate() {
    // Shots that have ended stay in the list and come by here every frame; ReturnToPool passes
    // over those already inactive.
    for (const Handle<BulletShot>& shot : _bulletShots) shot->IsVisible ? shot->OnUpdate() : ReturnToPool(shot);
}

bool GunScript::HasShotInFlight() const {
    return std::ranges::any_of(_bulletShots, [](const Handle<BulletShot>& shot) { return shot->IsVisible; });
}

void GunScript::ReturnToPool(BulletShot* bulletShot) {
    bulletShot->SetVisible(false);
    const engine::Object* item = bulletShot->GetObject();
    const int kind = getIndexOfSubArray(item);
    if (item->IsActiveSelf() && engine::IsIndexOf(Pools, kind)) Pools[kind].ReturnToPool(bulletShot);
}

void GunScript::KillAllTheBullets() {
    // The list is emptied first and IsAdded reset, so each shot can be listed again when next
    // fired.
    for (const Handle<BulletShot>& shot : std::exchange(_bulletShots, {})) {
        shot->IsAdded = false;
        ReturnToPool(shot);
    }
}

// The first kind with the same sprite wins; -1 means none matches, and callers test for it with
// IsIndexOf.
int GunScript::getIndexOfSubArray(const engine::Object* bullet) const {
    for (int index = 0; index < engine::Count(_objectsToPool); ++index) {
        if (ItemSpriteOf(_objectsToPool[index]) == ItemSpriteOf(bullet)) return index;
    }
    return -1;
}
