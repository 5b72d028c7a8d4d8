#pragma once

#include "engine/engine.h"

#include "minigames/aim/bullet_shot.h"

/// Turns towards the pointer, fires pooled copies of the item that it is loaded with, and keeps them flying.
class GunScript : public engine::Component {
public:
    /// The action runs for each shot that leaves the view.
    void Init(float speedOfBullet, Action action);
    /// Makes a fresh pool for each of these templates, in place of the earlier pools.
    void SpawnObjects(const std::vector<Handle<engine::Object>>& objectsToPool);

    // Loading and firing
    void SetBullet(engine::Object* obj);
    Handle<engine::Object> CurrentBullet() const { return _currentBullet; }
    bool currentBulletIsEmpty() const { return !_currentBullet; }
    void FaceMouse(Vec2 mousePosition);
    /// False when all items of the loaded kind are in use; it then stays loaded.
    bool Shoot() { return Fire(std::nullopt); }
    /// The same under a shot limit, with the number of shots left.
    bool Shoot(int currentShot) { return Fire(currentShot); }
    void SendBullet(BulletShot* bulletShot);

    // Items under way
    void OnUpdate();
    bool HasShotInFlight() const;
    /// Does nothing to one that is back already.
    void ReturnToPool(BulletShot* bulletShot);
    void KillAllTheBullets();
    /// The index of its kind among the templates, or -1.
    int getIndexOfSubArray(const engine::Object* bullet) const;

    std::vector<BulletShotPool> Pools;

private:
    bool Fire(std::optional<int> shotsLeft);

    Handle<ObjCell> _bulletCell;
    Handle<engine::Object> _currentBullet;
    std::vector<Handle<BulletShot>> _bulletShots;
    std::vector<Handle<engine::Object>> _objectsToPool;
    float _speed = 0;
    Action checkBulletEvent;
};
