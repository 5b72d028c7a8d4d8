#pragma once

#include "engine/engine.h"

#include "core/object_pool.h"

namespace engine {
class Sprite;
}

/// An item that the gun fires. It flies straight on until a holder catches it or no camera sees it.
class BulletShot : public engine::Component {
public:
    /// Puts it in flight. The action runs if it leaves the view without being caught.
    void Init(Action action);
    void OnUpdate();
    void SetVisible(bool flag) { IsVisible = flag; }

    float Speed = 0;
    /// In flight.
    bool IsVisible = false;
    bool HasCollided = false;
    /// In the gun's list.
    bool IsAdded = false;
    /// Fired under a shot limit, with this many shots left, itself included.
    bool HasShotCount = false;
    int CurrentShotCount = 0;

private:
    void OnCreate() override;
    void OnVisibilityChanged(bool seen);

    Action checkBulletEvent;
};

/// An item, or a place that shows one on its first child. Items are of one kind when their sprites are the same.
class ObjCell : public BulletShot {
public:
    void SetCell(engine::Object* obj);
    void RemoveSprite();
    Asset<engine::Sprite> GetItemSprite();

    bool IsEmpty = true;
    Asset<engine::Sprite> ObjSprite;
};

class BulletShotPool : public ObjectPool<BulletShot> {
protected:
    void ClearObject(BulletShot* /*objectToClear*/) override {}
};

/// The sprite of an item or of an item's template.
Asset<engine::Sprite> ItemSpriteOf(const engine::Object* item);
/// Shows a picture of an item on a new child of `parent`. Those of higher index lie in front.
Handle<engine::Object> PileItem(const std::string& name, engine::Object* parent, int index,
                                Asset<engine::Sprite> sprite);
