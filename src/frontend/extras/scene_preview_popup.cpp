#include "frontend/extras/scene_preview_popup.h"

#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/scroll_rect.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/level_sheet.h"
#include "frontend/extras/scene_preview_slot.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/screen_helpers.h"
#include "profile/player_profile.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"

void ScenePreviewPopup::Describe(engine::Fields& fields) {
    ScrollRectPopup::Describe(fields);
    fields("slotTemplate", slotTemplate);
    fields("scrollLeftButton", scrollLeftButton);
    fields("scrollRightButton", scrollRightButton);
    fields("scrollSpeed", scrollSpeed);
}

void ScenePreviewPopup::Init() {
    ScrollRectPopup::Init();
    if (const auto scroller = GetComponent<IRectScroller>()) scroller->Init();
    frontend::SetClickAction(scrollLeftButton, this, [this] { SetScrollRectVelocity(scrollSpeed); });
    frontend::SetClickAction(scrollRightButton, this, [this] { SetScrollRectVelocity(-scrollSpeed); });
    _scrollRect->onValueChanged.Unsubscribe(this, &ScenePreviewPopup::UpdateArrows);
    _scrollRect->onValueChanged.Subscribe(this, &ScenePreviewPopup::UpdateArrows);
}

void ScenePreviewPopup::UpdateArrows(Vec2 position) {
    // An arrow that would move nothing is shut and put away: the first page has nothing to its left, the last nothing
    // to its right.
    constexpr float kEdge = 0.001f;
    const bool scrolls = _scrollRect->content->WorldBounds().Width() > _scrollRect->View()->WorldBounds().Width() + 1;
    const auto open = [](const Handle<engine::Button>& arrow, bool leadsOn) {
        arrow->SetInteractable(leadsOn);
        arrow->GetObject()->SetActive(leadsOn);
    };
    open(scrollLeftButton, scrolls && position.x > kEdge);
    open(scrollRightButton, scrolls && position.x < 1 - kEdge);
}

void ScenePreviewPopup::Open() {
    interactable = true;
    SetActive(true);
    Popup::Open();
    StartRoutine(ShowSlots());
    if (C::IF_ENABLE_FREE_TO_PLAY) M::UI()->currencyCanvas->Show(true, false);
}

void ScenePreviewPopup::Close() {
    sceneMiniatures.clear();
    Popup::Close();
    M::MM()->UnloadLevelMiniaturesAssetBundle();
}

Routine ScenePreviewPopup::ShowSlots() {
    if (!populated) {
        Populate();
        CollectSelectableObjectsFromChildren();
        if (!_slots.empty()) OverrideStartSlot(_slots.front()->GetComponent<SelectableObject>());
    }
    const Callback<ScenePreviewSlot::Sprites> keep(
        this, [this](ScenePreviewSlot::Sprites sprites) { sceneMiniatures = std::move(sprites); });
    co_await M::MM()->LoadLevelMiniaturesRoutine(keep);
    for (const Handle<ScenePreviewSlot>& slot : _slots) slot->UpdateState(sceneMiniatures);
    M::IN()->SetView(this);
    co_await engine::NextFrame();
    ResetScrollRect();
    UpdateArrows(_scrollRect->NormalizedPosition());
}

void ScenePreviewPopup::Populate() {
    if (frontend::FindLevelRow(M::MM()->IntroLevel())) CreateSlot(M::MM()->IntroLevel());
    for (const std::string& level : M::PP()->GetLevels().Keys()) CreateSlot(level);
    if (frontend::FindLevelRow(M::MM()->OutroLevel())) CreateSlot(M::MM()->OutroLevel());
    populated = true;
}

void ScenePreviewPopup::CreateSlot(const std::string& levelName) {
    const Handle<ScenePreviewSlot> slot =
        _slots.emplace_back(engine::Instantiate(slotTemplate, _scrollRect->content->GetObject()));
    slot->Init(levelName);
    if (const auto selectable = slot->GetComponent<SelectableObject>()) {
        selectable->onHover.Subscribe(
            this, [this, slot] { ChangeScrollRectHorizontalValue(engine::RectTransform::Of(slot->GetObject())); });
    }
}

Handle<ScenePreviewSlot> ScenePreviewPopup::GetSlotByLevel(const std::string& levelName) const {
    const auto found =
        std::ranges::find(_slots, levelName, [](const ScenePreviewSlot* slot) { return slot->LevelName(); });
    return found == _slots.end() ? nullptr : *found;
}

void ScenePreviewPopup::SetScrollRectVelocity(float velocity) { _scrollRect->velocity = {velocity, 0}; }

void ScenePreviewRectScroller::Describe(engine::Fields& fields) { fields("containerRect", _containerRect); }

bool ScenePreviewRectScroller::IfObjectFitsRect(engine::Object* object) {
    const auto rect = object->GetComponent<engine::RectTransform>();
    return rect && C::IsFullyVisibleFrom(rect, engine::Camera::Main(), _containerRect);
}

void ScenePreviewRectScroller::ScrollToObject(engine::Object* object) {
    engine::RectTransform::Of(object)->WorldBounds().min.x > _containerRect->WorldBounds().min.x ? ScrollRight()
                                                                                                 : ScrollLeft();
}
