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
    /// By as many whole slots as the view holds, so that a page never starts or ends on part of one.
    void TurnPage(int direction);
    /// The gallery, opened again after a scene from it, comes back at the page that holds that scene's slot.
    void RememberPlayedSlot(const std::string& levelName) { _playedLevel = levelName; }

private:
    Routine ShowSlots();
    /// Pages count whole slots from the first; the last one ends at the end of the row.
    struct Paging {
        float range = 0;
        float step = 0;
        int perPage = 1;
    };
    std::optional<Paging> MeasurePages() const;
    void ScrollToSlot(int index, bool smoothly);
    void UpdateArrows(Vec2 position);

    std::vector<Handle<ScenePreviewSlot>> _slots;
    bool populated = false;
    std::string _playedLevel;
    engine::RoutineHandle _turn;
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
