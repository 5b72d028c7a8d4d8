/*
 * Builds the achievements list afresh at each opening, fills in its pictures over several frames
 * and presents the unlocks not yet seen. Open starts OpenList, which creates the rows, updates
 * them and then either plays the unlocks together (free-to-play) or scrolls from one to the next
 * with input locked. Positions are measured downward from the top of the list, on the same scale
 * as the parent's anchored y, while the scroll bar runs the other way, from 1 to 0. Closing can
 * cut this short, so OnClose lifts the lock and the dim itself and finishes the unlocks left over.
 */
#include "goals/achievements/achievements_popup.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"

#include "core/c.h"
#include "core/extensions.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "frontend/screen_helpers.h"
#include "goals/achievements/achievements_popup_row.h"
#include "ui/camera/camera_manager.h"
#include "ui/effects/flying_object.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/overlays/notices.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kSecondsBetweenUnlocks = 1;
/// Canvas units per second at a scroll speed of 1.
constexpr float kScrollUnit = 100;

std::vector<Handle<Achievement>> AchievementsInListOrder() {
    std::vector<Handle<Achievement>> achievements = M::CFG()->achievementConfig->achievements;
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        std::ranges::stable_sort(achievements, {}, [](const Handle<Achievement>& achievement) {
            // False sorts before true, so rows with a reward to claim come first, then those in
            // progress, then those complete with nothing left to claim. The sort is stable and
            // keeps the configured order within each group.
            return std::pair(!achievement->HasRewardToClaim(),
                             achievement->Complete() && !achievement->HasRewardToClaim());
        });
    }
    return achievements;
}

}  // namespace

void AchievementsPopup::Describe(engine::Fields& fields) {
    ScrollableListPopup::Describe(fields);
    fields("achievementRowParent", achievementRowParent);
    fields("scrollArea", scrollArea);
    fields("scrollSpeed", scrollSpeed);
    fields("flyingRewardTemplate", flyingRewardTemplate);
    fields("timeBetweenSendingRewards", timeBetweenSendingRewards);
}

void AchievementsPopup::Start() {
    ScrollableListPopup::Start();
    _scrollRect->onValueChanged.Subscribe(this, &AchievementsPopup::UpdateButtons);
}

void AchievementsPopup::Open() {
    ClearView();  // a selection left on an old row would scroll the list
    Popup::Open();
    M::IN()->SetView(this);
    if (const auto scroller = GetComponent<AchievementsRectScroller>()) scroller->Init();
    // Counts catch up before OpenList creates the rows, since each row takes its stages once, in
    // Init.
    M::CFG()->achievementConfig->FixAchievements();
    // An OpenList still running from an earlier opening would go on working beside the new one.
    StopAllRoutines();
    StartRoutine(OpenList());
}

Routine AchievementsPopup::OpenList() {
    ClearView();
    CreateRows();
    // The new rows get a frame to be laid out before anything measures them: RowTop reads the
    // places the layout gave them.
    co_await engine::NextFrame();
    achievementRowParent->SetAnchoredPosition({achievementRowParent->AnchoredPosition().x, 0});
    co_await UpdateRows();
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        UnlockAll();
    } else {
        co_await AutoScroll();
    }
}

void AchievementsPopup::CreateRows() {
    Extensions::ClearAllChildrens(achievementRowParent->GetObject());
    _rows.clear();
    for (const auto& achievement : AchievementsInListOrder()) {
        // The achievement settles its stage before the row reads it.
        achievement->UpdateState(true);
        const Row row =
            engine::Instantiate(rowTemplate, achievementRowParent->GetObject())->GetComponent<AchievementsPopupRow>();
        row->Init(achievement, false);
        if (const auto selectable = row->GetComponent<SelectableObject>()) {
            // The index is captured by value before the row is added, so it equals the row's own
            // place in the list: the first row gets 0.
            selectable->onHover.Subscribe(this, [this, index = engine::Count(_rows)] { ChangeScrollBarValue(index); });
        }
        _rows.push_back(row);
    }
}

Routine AchievementsPopup::UpdateRows() {
    M::UI()->loadingDim->SetActive(true);
    for (const Row& row : _rows) row->UpdateState(false);
    // The loop spans many frames, one per row, and walks a copy so that a change to the list in
    // between cannot invalidate it.
    for (const Row& row : engine::Snapshot(_rows)) {
        row->UpdateIcons();
        co_await engine::NextFrame();
    }
    M::UI()->loadingDim->SetActive(false);
}

std::vector<AchievementsPopup::Row> AchievementsPopup::UnseenRows() const {
    std::vector<Row> unseen = _rows;
    std::erase_if(unseen, [](const Row& row) { return !row->Unlocked() || row->Seen(); });
    return unseen;
}

void AchievementsPopup::UnlockAll() {
    // Each routine runs on its row, not on the popup, so stopping the popup's routines leaves the
    // unlocks playing.
    for (const Row& row : UnseenRows()) row->StartRoutine(row->HandleUnlock());
    if (!_rows.empty()) Select(_rows.front());
}

Routine AchievementsPopup::AutoScroll() {
    const std::vector<Row> unseen = UnseenRows();
    // The lock holds until the last unlock is presented. If the routine is stopped on the way,
    // line by line control never gets to the release below, and OnClose does it instead.
    SetLocked(true);
    if (!unseen.empty()) M::IN()->DeselectSelectedObjects();
    for (const Row& row : unseen) {
        // The pause falls between unlocks, not before the first: three unseen rows give two
        // pauses.
        if (row != unseen.front()) co_await engine::Seconds(kSecondsBetweenUnlocks);
        co_await ScrollToRow(row, true);
    }
    SetLocked(false);
    // Focus stays on the last row presented, so the list does not jump back to the top.
    if (!_rows.empty()) Select(unseen.empty() ? _rows.front() : unseen.back());
}

void AchievementsPopup::SetLocked(bool locked) {
    Control = locked ? ControlType::None : ControlType::Singleplayer;
    scrollbar->SetInteractable(!locked);
    frontend::GroupOf(scrollArea)->blocksRaycasts = !locked;
    // A page asked for by the arrows while the list moves to an unlock would be undone at its next step.
    _buttonsHeld = locked;
    UpdateButtons();
}

void AchievementsPopup::Select(const Row& row) {
    // The rows are new since the last opening, so they are collected before one of them is
    // selected.
    CollectSelectableObjectsFromChildren();
    M::IN()->SetSelectableObject(row->GetComponent<SelectableObject>());
}

float AchievementsPopup::RowTop(const Row& row) const {
    const engine::RectTransform& rect = *row->GetComponent<engine::RectTransform>();
    // Both edges are taken in the parent's space, where y grows upward. With the parent's top at
    // 0, a row at y -300 whose rectangle reaches 50 above its origin starts at 0 - (-300 + 50) =
    // 250.
    return achievementRowParent->GetRect().max.y - (row->GetObject()->LocalPosition().y + rect.GetRect().max.y);
}

// A row brought into view keeps the gap to its neighbours clear above and below it, for its medal, which swells past
// the card as it is presented: the neighbour itself stays out of view.
float AchievementsPopup::RowRoom() const {
    const auto layout = achievementRowParent->GetComponent<engine::VerticalLayoutGroup>();
    return layout ? layout->spacing : 0;
}

float AchievementsPopup::ScrollEnd() const {
    // A list of 1000 units in a view of 600 scrolls up to 400; one shorter than the view does not
    // scroll at all.
    return std::max(0.0f, achievementRowParent->Height() - _scrollRect->View()->Height());
}

// The row is passed by value because the coroutine outlives the caller's expression and would be
// left with a dangling reference. A null row scrolls to the top.
Routine AchievementsPopup::ScrollToRow(Row row, bool handleUnlock) {
    const float target = row ? engine::Clamp(RowTop(row) - RowRoom(), 0.0f, ScrollEnd()) : 0.0f;
    const float from = achievementRowParent->AnchoredPosition().y;
    // The time grows with the distance: 1500 units at a speed of 7.5 take 1500 / 100 / 7.5 = 2
    // seconds. A distance of 0 skips the loop.
    const float duration = std::abs(from - target) / kScrollUnit / scrollSpeed;

    // The movement follows the real clock, so it keeps its pace even when game time is slowed or
    // stopped.
    const double start = engine::Time::RealNow();
    for (float elapsed = 0; elapsed < duration; elapsed = static_cast<float>(engine::Time::RealNow() - start)) {
        achievementRowParent->SetAnchoredPosition(engine::Slerp({0, from, 0}, {0, target, 0}, elapsed / duration));
        co_await engine::NextFrame();
    }
    // The last step of the loop stops short of the end, so the exact target is set here.
    achievementRowParent->SetAnchoredPosition({0, target});
    if (handleUnlock && row) co_await row->StartRoutine(row->HandleUnlock());
}

// A row that comes into focus is brought whole into view by the least move, its edge on the view's: a share of the
// bar worked out from its index would stop the list anywhere, with the rows at the top and the bottom cut.
void AchievementsPopup::ChangeScrollBarValue(int index) {
    if (!engine::IsIndexOf(_rows, index) || !_rows[index]) return;
    // The height takes in the room above and below, and the top is moved up by one room to match.
    const float height = _rows[index]->GetComponent<engine::RectTransform>()->Height() + 2 * RowRoom();
    const float view = _scrollRect->View()->Height();
    const float top = RowTop(_rows[index]) - RowRoom();
    const float at = achievementRowParent->AnchoredPosition().y;
    float target = at;
    if (top < at) target = top;
    // For a view of 600 at 0 and a row at 700, 100 high with a room of 20, the padded row spans
    // 680 to 820, so the target is 820 - 600 = 220. If a row is taller than the view, its lower
    // edge wins.
    if (top + height > at + view) target = top + height - view;
    const float end = ScrollEnd();
    target = engine::Clamp(target, 0.0f, end);
    // The target began as a copy of the present position, so equality means that the row is
    // already whole in view.
    if (target == at) return;
    // The bar stands at 1 with the list at its top and at 0 with its last row at the bottom of the view.
    Scroll(end > 0 ? 1 - target / end : 1, 0.5f);
}

void AchievementsPopup::OnNextButtonTouchEnd() {
    const float at = achievementRowParent->AnchoredPosition().y, view = _scrollRect->View()->Height();
    // The half unit of tolerance keeps a row that rests on the edge of the view from counting as
    // cut through rounding.
    const auto cut = std::ranges::find_if(_rows, [&](const Row& row) {
        return RowTop(row) + row->GetComponent<engine::RectTransform>()->Height() > at + view + 0.5f;
    });
    if (cut != _rows.end()) PageTo(RowTop(*cut) - RowRoom());
}

void AchievementsPopup::OnPrevButtonTouchEnd() {
    const float at = achievementRowParent->AnchoredPosition().y, view = _scrollRect->View()->Height();
    // Searching from the end finds the nearest row that starts above the view. Its lower edge then
    // goes to the bottom of the view, so the rows before it fill the space above.
    const auto cut =
        std::ranges::find_if(_rows.rbegin(), _rows.rend(), [&](const Row& row) { return RowTop(row) < at - 0.5f; });
    if (cut != _rows.rend()) {
        PageTo(RowTop(*cut) + (*cut)->GetComponent<engine::RectTransform>()->Height() + RowRoom() - view);
    }
}

void AchievementsPopup::PageTo(float position) {
    const float end = ScrollEnd();
    // The bar stands at 1 with the list at its top and at 0 with its last row at the bottom of the view.
    JumpTo(end > 0 ? 1 - engine::Clamp(position, 0.0f, end) / end : 1);
}

void AchievementsPopup::PlayRewardAnimation(int rewardsCount, Vec3 from, Vec3 to, Action callback,
                                            Asset<engine::Sprite> sprite) {
    // Not a routine of the popup, since scrolling stops those.
    M::UI()->StartRoutine(Extensions::PlayRewardAnimation(flyingRewardTemplate, rewardsCount, timeBetweenSendingRewards,
                                                          from, to, std::move(callback), std::move(sprite), true,
                                                          FadeType::None, FlyingAnimationType::PURCHASE));
}

void AchievementsPopup::OnClose() {
    // The routines stop first, or AutoScroll could go on presenting rows while the popup closes.
    // Since they may have stopped midway, the lock and the dim are undone here.
    StopAllRoutines();
    SetLocked(false);
    M::UI()->loadingDim->SetActive(false);
    const std::vector<Row> unseen = UnseenRows();
    // Closing does not wait for the stars, so the remaining unlocks are handled without the
    // routine.
    for (const Row& row : unseen) row->HandleUnlockAchievement();
    if (!unseen.empty()) Popup::OnClose();
}

void AchievementsPopup::OnPopupClosed() {
    Popup::OnPopupClosed();
    for (const Row& row : _rows) row->OnRowClose();
}

void AchievementsRectScroller::Describe(engine::Fields& fields) { fields("containerRect", _containerRect); }

bool AchievementsRectScroller::IfObjectFitsRect(engine::Object* object) {
    const auto rect = object->GetComponent<engine::RectTransform>();
    // An object without a rectangle counts as not fitting.
    return rect && C::IsFullyVisibleFrom(rect, M::CM()->gameplayCamera, _containerRect);
}

void AchievementsRectScroller::ScrollToObject(engine::Object* object) {
    // Two scrolls at once would both set the list's position, so the earlier one ends first.
    _scrollRoutine.Stop();
    _scrollRoutine = StartRoutine(_achievementsPopup->ScrollToRow(object->GetComponent<AchievementsPopupRow>(), false));
}
