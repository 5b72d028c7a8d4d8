#pragma once

#include <mutex>

#include "engine/platform/date_time.h"

#include "goals/daily/daily_task_difficulty.h"
#include "ui/popups/popup.h"
#include "ui/widgets/skin_types.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

class UnlockTimer;

/// One of the day's three tasks: completed, current or still locked.
class DailyTaskPanel : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    // Its three looks
    /// `onAdShownAction` changes the task, once the player has watched an advertisement for that.
    void ShowTask(const std::string& id, int currentProgress, int goal, Action onAdShownAction);
    void SetLocked();
    void SetCompleted();
    void LockPanelUI(bool showLock, bool completed);

    // The reward
    void OnRewardCollected();
    void RewardPlayer(const std::string& dailyTaskId, DailyTaskDifficulty dailyTaskDifficulty);

    // Changing the task. The first two may be called from any thread.
    void TryInitOnAdAction();
    /// One action runs in each frame.
    void EnqueueMainThreadAction(std::function<void()> mainThreadAction);
    void OnAdvertShown();

    Handle<engine::Image> dailyTaskIcon, lockIcon;
    Handle<engine::Text> descriptionText, lockedText, progressText;
    Handle<engine::Slider> progressSlider;
    Handle<engine::Button> gift, ADButton;

private:
    void Update() override;
    void SetSkin(Root::PanelSkinType type);

    Action _onAdShown;
    std::mutex _queueLock;
    std::deque<std::function<void()>> _mainThreadActions;
};

/// Shows the day's three tasks, the time left for them and the gift for doing them all.
/// Its timer counts game time, so it must not pause the game.
class DailyTasksPopup : public Popup {
public:
    static constexpr const char* AllCompletedRewardTag = "dt_all_completed_reward";

    void Describe(engine::Fields& fields) override;
    void Open() override;
    void Refresh() override;

    void UpdateDailyTaskPanels(const std::vector<std::string>& dailyTasks, int currentDailyTaskIndex,
                               int currentDailyTaskProgress);
    void UpdateAllCompletedPanel(int currentDailyTaskIndex);
    void UpdateTimer();
    void OnAdShownAction(int dailyTaskID);
    void RewardPlayerForCompletingAll();

    Handle<engine::Text> timerText;
    /// Counts `timerText` down to the next day.
    Handle<UnlockTimer> timer;
    Handle<engine::Button> allCompletedGift;
    Handle<engine::Slider> allCompletedProgressSlider;
    std::vector<Handle<DailyTaskPanel>> dailyTaskPanels;
};
