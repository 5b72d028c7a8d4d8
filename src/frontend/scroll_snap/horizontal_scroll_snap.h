#pragma once

#include "frontend/scroll_snap/scroll_snap_base.h"

/// A row of pages, each the size of the view. It sets the anchors and the width of the scroll area's content itself.
class HorizontalScrollSnap : public ScrollSnapBase, public engine::RectListener {
public:
    void AddChild(engine::Object* page, bool worldPositionStays = false);
    /// The removed pages are only detached.
    std::vector<Handle<engine::Object>> RemoveAllChildren(bool worldPositionStays = false);
    Handle<engine::Object> RemoveChild(int index, bool worldPositionStays = false);
    /// Call it after activating or deactivating pages.
    void RefreshPages();
    int GetActiveChildCount() const;

    void OnEndDrag(engine::PointerEvent& pointer) override;

private:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnRectChanged() override;

    void DistributePages();
    void Rebuild();
    void MoveTowardsPage();

    Vec2 _pageSize{0, 0};
};
