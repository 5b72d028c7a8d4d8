#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class Sprite;
}  // namespace engine

/// A star, critter or objective on a level button, with the lock that covers it.
class AwardIcon : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Init(bool unlocked, const Asset<engine::Sprite>& sprite);

    void Unlock();
    void Lock();
    /// Shows or hides it through its canvas group; the object stays active.
    void SetActive(bool active);
    /// Moves the unlocker mark onto this icon, if it has a place for it.
    void SetUnlocker(engine::Object* unlocker);
    void ToggleAnimator(bool show);

private:
    Handle<engine::Animator> LockAnimator() const;

    Handle<engine::Image> _lock, _iconImage;
    Handle<engine::Object> _placeForUnlocker;
};
