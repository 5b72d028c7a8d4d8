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
    frontend::SetClickAction(scrollLeftButton, this, [this] { TurnPage(-1); });
    frontend::SetClickAction(scrollRightButton, this, [this] { TurnPage(1); });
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
    }
    const Callback<ScenePreviewSlot::Sprites> keep(
        this, [this](ScenePreviewSlot::Sprites sprites) { sceneMiniatures = std::move(sprites); });
    co_await M::MM()->LoadLevelMiniaturesRoutine(keep);
    for (const Handle<ScenePreviewSlot>& slot : _slots) slot->UpdateState(sceneMiniatures);
    // Back from a scene watched again, the selection starts at that scene's slot, and the row at its page.
    const auto played = std::ranges::find(_slots, std::exchange(_playedLevel, ""),
                                          [](const ScenePreviewSlot* slot) { return slot->LevelName(); });
    const auto start = played != _slots.end() ? played : _slots.begin();
    const Handle<SelectableObject> first = start != _slots.end() ? (*start)->GetComponent<SelectableObject>() : nullptr;
    if (first) OverrideStartSlot(first);
    M::IN()->SetView(this);
    // The opening made the gallery the view already, with the pad on the slot of an earlier visit: it goes to the
    // start slot as well, or that slot, on hover, would take the row back to its own page.
    if (first && M::IN()->CurrentView() == this) M::IN()->SetSelectableObject(first);
    co_await engine::NextFrame();
    ResetScrollRect();
    if (played != _slots.end()) ScrollToSlot(static_cast<int>(played - _slots.begin()), false);
    UpdateArrows(_scrollRect->NormalizedPosition());
}

std::optional<ScenePreviewPopup::Paging> ScenePreviewPopup::MeasurePages() const {
    if (_slots.size() < 2) return std::nullopt;
    const engine::Rect content = _scrollRect->content->WorldBounds(), view = _scrollRect->View()->WorldBounds();
    const engine::Rect first = engine::RectTransform::Of(_slots[0]->GetObject())->WorldBounds();
    const engine::Rect second = engine::RectTransform::Of(_slots[1]->GetObject())->WorldBounds();
    Paging paging{.range = content.Width() - view.Width(), .step = second.min.x - first.min.x};
    if (paging.range <= 0 || paging.step <= 0) return std::nullopt;
    // The row's margin stays on both sides of a page, and the gap after its last slot needs no room.
    const float margin = first.min.x - content.min.x, gap = paging.step - first.Width();
    paging.perPage = std::max(1, static_cast<int>((view.Width() - 2 * margin + gap) / paging.step));
    return paging;
}

void ScenePreviewPopup::ScrollToSlot(int index, bool smoothly) {
    const std::optional<Paging> paging = MeasurePages();
    if (!paging) return;
    const int page = std::max(index, 0) / paging->perPage;
    const float target =
        std::clamp(static_cast<float>(page * paging->perPage) * paging->step / paging->range, 0.f, 1.f);
    _scrollRect->StopMovement();
    // A turn still on its way would end on its own page after this one.
    _turn.Stop();
    if (smoothly) {
        _turn = StartRoutine(MoveTo(target, true, false));
    } else {
        _scrollRect->SetHorizontalNormalizedPosition(target);
    }
}

void ScenePreviewPopup::TurnPage(int direction) {
    const std::optional<Paging> paging = MeasurePages();
    if (!paging) return;
    const float scrolled = _scrollRect->HorizontalNormalizedPosition() * paging->range;
    // The last page starts part of the way into a slot, as it ends at the row's end: it is still a page of its own.
    const int shown = static_cast<int>(std::ceil((scrolled / paging->step - 0.01f) / paging->perPage));
    ScrollToSlot((shown + direction) * paging->perPage, true);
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
    // A slot chosen out of view brings in its page, rather than centring it between parts of its neighbours.
    if (const auto selectable = slot->GetComponent<SelectableObject>()) {
        selectable->onHover.Subscribe(this, [this, index = static_cast<int>(_slots.size()) - 1] {
            const engine::Rect shown = _scrollRect->View()->WorldBounds();
            const engine::Rect bounds = engine::RectTransform::Of(_slots[index]->GetObject())->WorldBounds();
            if (bounds.min.x < shown.min.x || bounds.max.x > shown.max.x) ScrollToSlot(index, true);
        });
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
