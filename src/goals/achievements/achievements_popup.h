#pragma once

#include "frontend/extras/scene_preview_popup.h"
#include "ui/popups/scrollable_popups.h"

class AchievementsPopupRow;
class FlyingObject;

/// Lists the achievements, presents the unlocks that the player has not seen yet and offers their rewards.
/// Its waits count game time, so it must not pause the game.
class AchievementsPopup : public ScrollableListPopup {
public:
    using Row = Handle<AchievementsPopupRow>;

    void Describe(engine::Fields& fields) override;
    void Open() override;
    void OnClose() override;
    void OnPopupClosed() override;

    /// In the order shown.
    const std::vector<Row>& Rows() const { return _rows; }
    Routine ScrollToRow(Row row, bool handleUnlock);
    void ChangeScrollBarValue(int index);
    /// The arrows bring the next row below or above those in view whole into view, and as many after it as the view
    /// holds, so that no row is passed over half seen.
    void OnNextButtonTouchEnd() override;
    void OnPrevButtonTouchEnd() override;
    /// Without a sprite, the icons are gems.
    void PlayRewardAnimation(int rewardsCount, Vec3 from, Vec3 to, Action callback,
                             Asset<engine::Sprite> sprite = nullptr);

    Handle<engine::RectTransform> achievementRowParent;
    Handle<engine::Object> scrollArea;
    Handle<FlyingObject> flyingRewardTemplate;
    float scrollSpeed = 7.5f;
    float timeBetweenSendingRewards = 0.1f;

private:
    void Start() override;
    Routine OpenList();
    void CreateRows();
    Routine UpdateRows();
    std::vector<Row> UnseenRows() const;
    void UnlockAll();
    Routine AutoScroll();
    void SetLocked(bool locked);
    void Select(const Row& row);
    /// How far below the top of the list the row starts, as the layout has placed it.
    float RowTop(const Row& row) const;
    /// The farthest the list scrolls: its last row at the bottom of the view.
    float RowRoom() const;
    float ScrollEnd() const;
    /// Where the top of the view stands in the list, kept between its top and its end.
    void PageTo(float position);

    std::vector<Row> _rows;
};

/// Brings a row of the achievements popup, which is on the same object, into view.
class AchievementsRectScroller : public engine::Component, public IRectScroller {
public:
    void Describe(engine::Fields& fields) override;

    void Init() override { _achievementsPopup = GetComponent<AchievementsPopup>(); }
    bool IfObjectFitsRect(engine::Object* object) override;
    void ScrollToObject(engine::Object* object) override;

private:
    Handle<engine::RectTransform> _containerRect;
    Handle<AchievementsPopup> _achievementsPopup;
    engine::RoutineHandle _scrollRoutine;
};
