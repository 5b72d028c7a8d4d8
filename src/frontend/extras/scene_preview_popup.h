#pragma once

#include "ui/popups/scrollable_popups.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

class ScenePreviewSlot;

/// Brings an element of a scrolling list into view.
class IRectScroller {
public:
    virtual void Init() = 0;
    virtual bool IfObjectFitsRect(engine::Object* object) = 0;
    virtual void ScrollToObject(engine::Object* object) = 0;

protected:
    ~IRectScroller() = default;
};

/// A row of thumbnails of every level's story scenes.
class ScenePreviewPopup : public ScrollRectPopup {
public:
    Handle<ScenePreviewSlot> slotTemplate;
    Handle<engine::Button> scrollLeftButton, scrollRightButton;
    /// In units per second.
    float scrollSpeed = 2000;
    bool interactable = true;

    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Open() override;
    using Popup::Close;
    void Close() override;

    void Populate();
    void CreateSlot(const std::string& levelName);
    Handle<ScenePreviewSlot> GetSlotByLevel(const std::string& levelName) const;
    void SetScrollRectVelocity(float velocity);

private:
    Routine ShowSlots();
    void UpdateArrows(Vec2 position);

    std::vector<Handle<ScenePreviewSlot>> _slots;
    bool populated = false;
    std::vector<Asset<engine::Sprite>> sceneMiniatures;
};

class ScenePreviewRectScroller : public engine::Component, public IRectScroller {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override { _popup = GetComponent<ScenePreviewPopup>(); }
    bool IfObjectFitsRect(engine::Object* object) override;
    void ScrollToObject(engine::Object* object) override;
    void ScrollLeft() { _popup->SetScrollRectVelocity(_popup->scrollSpeed); }
    void ScrollRight() { _popup->SetScrollRectVelocity(-_popup->scrollSpeed); }

private:
    Handle<engine::RectTransform> _containerRect;
    Handle<ScenePreviewPopup> _popup;
};
