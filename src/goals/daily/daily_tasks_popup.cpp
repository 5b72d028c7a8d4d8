/*
 * Shows the day's tasks as a row of panels and pays out their rewards. Refresh reads the profile
 * and sets the panels: completed before the current index, open at it, locked after it. Collecting
 * a gift or watching an advert changes the task through DailyTasksManager, and the popup is then
 * refreshed from the profile. The advert's callback only puts work into a locked queue that Update
 * empties, so the change of task runs there and not inside the callback.
 */
#include "goals/daily/daily_tasks_popup.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "economy/rewards/reward_manager.h"
#include "economy/rewards/reward_popup.h"
#include "frontend/extras/unlock_timer.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/screen_helpers.h"
#include "goals/daily/daily_tasks_manager.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

void GrantTaskReward(const std::vector<std::string>& entries, const std::string& source) {
    // Decoded once, so what is granted and what the popup lists come from the same content.
    const RewardContent content = PurchaseManager::DecodeContentToString(entries);
    M::RewardManager()->AddRewardData(content, "DailyTask", source);
    RewardPopup& popup = *M::UI()->rewardPopup;
    popup.Init(M::RewardManager()->GetRewardsByContent(content),
               {M::UI()->currencyCanvas.Get(), &CurrencyCanvas::Refresh});
    popup.Open(frontend::Translate("ui_reward_header"), "");
}

/// Without an action the gift is only shown.
void OfferGift(engine::Button& gift, Action action) {
    // An empty action converts to false, which makes the button untappable.
    gift.SetInteractable(static_cast<bool>(action));
    if (const auto animator = gift.GetComponent<engine::Animator>()) {
        animator->Rebind();
        if (action) animator->SetTrigger("unlock");
    }
    // Moved last, because the tests above still need the action.
    gift.SetOnClick(std::move(action));
}

}  // namespace

void DailyTaskPanel::Describe(engine::Fields& fields) {
    fields("dailyTaskIcon", dailyTaskIcon);
    fields("lockIcon", lockIcon);
    fields("descriptionText", descriptionText);
    fields("lockedText", lockedText);
    fields("progressText", progressText);
    fields("progressSlider", progressSlider);
    fields("gift", gift);
    fields("ADButton", ADButton);
}

void DailyTaskPanel::ShowTask(const std::string& id, int currentProgress, int goal, Action onAdShownAction) {
    _onAdShown = std::move(onAdShownAction);
    if (const auto data = DailyTasksManager::GetDailyTaskData(id)) {
        const Handle<DailyTask> task = data->GetTaskInstance();
        // The task's own icon goes before the configured one, for example the picture of the
        // location to serve at.
        const Asset<engine::Sprite> ownIcon = task ? task->GetIcon() : nullptr;
        dailyTaskIcon->sprite = ownIcon ? ownIcon : data->Icon();
    }
    // Panels are reused, so this first brings back what an earlier SetLocked or SetCompleted had
    // hidden.
    LockPanelUI(false, false);
    ADButton->SetOnClick(
        {this, [this] {
             M::EM()->OnUserOptToWatchAd({this, &DailyTaskPanel::TryInitOnAdAction}, "DailyTaskChange");
         }});
    descriptionText->SetText(frontend::Translate(id + "_desc"));
    progressText->SetText(fmt::format("{} / {}", currentProgress, goal));
    const bool reached = currentProgress >= goal;
    // A reached goal sets 1 directly, so 7 of 5 simply fills the bar, and 0 of 0 does not go
    // through ProgressFraction.
    progressSlider->SetValue(reached ? 1 : frontend::ProgressFraction(currentProgress, goal));
    SetSkin(Root::PanelSkinType::DailyTaskContentUnlocked);
    // Below the goal the empty action leaves the gift in view but not tappable.
    OfferGift(*gift, reached ? Action(this, &DailyTaskPanel::OnRewardCollected) : Action());
}

void DailyTaskPanel::SetLocked() {
    LockPanelUI(true, false);
    lockedText->SetText(frontend::Translate("ui_dailyTask_completePrevious"));
    descriptionText->SetText(frontend::Translate("ui_dailyTask_locked"));
    SetSkin(Root::PanelSkinType::DailyTaskContentLocked);
}

void DailyTaskPanel::SetCompleted() {
    // Hides slider, gift and advert button but leaves the icon, which carries the checkmark set
    // next.
    LockPanelUI(false, true);
    dailyTaskIcon->sprite = M::UI()->SkinableManager()->GetImage(Root::ImageSkinType::IconCheckmark);
    descriptionText->SetText(frontend::Translate("ui_completed"));
}

// Two flags give three states: both false is open, showLock is locked, completed is done. Slider
// and gift show only when open; the icon is hidden only when locked.
void DailyTaskPanel::LockPanelUI(bool showLock, bool completed) {
    const bool open = !showLock && !completed;
    progressSlider->SetActive(open);
    gift->SetActive(open);
    dailyTaskIcon->SetActive(!showLock);
    // Allows one swap per task: ChangeDailyTask sets this mark, and moving to the next task clears
    // it.
    ADButton->SetActive(open && !M::PP()->IsDailyTaskChanged());
    lockIcon->SetActive(showLock);
    lockedText->SetActive(showLock);
}

void DailyTaskPanel::SetSkin(Root::PanelSkinType type) {
    const auto panel = GetComponent<Root::SkinablePanel>();
    panel->skinType = type;
    panel->UIGameSkin();
}

void DailyTaskPanel::OnRewardCollected() {
    frontend::FireTrigger(gift, "click");
    // Paid before moving on, since id and difficulty are those of the profile's current task;
    // afterwards they would be the next one's.
    RewardPlayer(M::PP()->GetCurrentDailyTaskId(), M::PP()->GetCurrentDailyTaskDifficulty());
    M::DailyTasksManager()->ChangeCurrentDailyTaskToNext();
}

void DailyTaskPanel::RewardPlayer(const std::string& dailyTaskId, DailyTaskDifficulty dailyTaskDifficulty) {
    GrantTaskReward(M::MM()->DailyTasksSheet()->GetAwardOfTask(dailyTaskId, dailyTaskDifficulty),
                    dailyTaskId + engine::EnumName(dailyTaskDifficulty));
    M::EM()->OnDailyTaskCompleted(dailyTaskId, static_cast<int>(dailyTaskDifficulty));
}

void DailyTaskPanel::TryInitOnAdAction() {
    // Only queues the work; OnAdvertShown runs when Update reaches it.
    EnqueueMainThreadAction([this] { OnAdvertShown(); });
}

void DailyTaskPanel::EnqueueMainThreadAction(std::function<void()> mainThreadAction) {
    const std::lock_guard lock(_queueLock);
    _mainThreadActions.push_back(std::move(mainThreadAction));
}

// Takes one action per call, oldest first; the others wait for the next call.
void DailyTaskPanel::Update() {
    std::unique_lock lock(_queueLock);
    if (_mainThreadActions.empty()) return;
    const std::function<void()> action = std::move(_mainThreadActions.front());
    _mainThreadActions.pop_front();
    // Released before the action runs: one that queues another would otherwise wait for a lock its
    // own thread holds, and a slow one would hold up whoever wants to add to the queue.
    lock.unlock();
    action();
}

void DailyTaskPanel::OnAdvertShown() {
    _onAdShown();
    // Comes after the callback, because the refresh in there sets the button again and would show
    // it if there was no other task to swap in.
    ADButton->SetActive(false);
}

void DailyTasksPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("timerText", timerText);
    fields("timer", timer);
    fields("allCompletedGift", allCompletedGift);
    fields("allCompletedProgressSlider", allCompletedProgressSlider);
    fields("dailyTaskPanels", dailyTaskPanels);
}

// Refresh comes last, as the open panel needs the goal of a current task: with no tasks in the
// profile a new set is drawn, and with tasks but none counting the stored one is activated.
void DailyTasksPopup::Open() {
    Popup::Open();
    DailyTasksManager& tasks = *M::DailyTasksManager();
    if (!M::PP()->HasDailyTasks()) {
        tasks.RandomizeAndActivateNewDailyTasks();
    } else if (!tasks.CurrentDailyTask()) {
        tasks.ActivateCurrentDailyTask(false);  // offline, the daily check has not restored it
    }
    Refresh();
}

void DailyTasksPopup::Refresh() {
    std::vector<DailyTaskDifficulty> difficulties;
    int index = 0, progress = 0;
    const std::vector<std::string>* ids = M::PP()->GetDailyTasks(difficulties, index, progress);
    StopAllRoutines();
    // Null ids become an empty list, on which the IsIndexOf test fails, so the panel at the index
    // is locked and nothing is read out of range.
    UpdateDailyTaskPanels(ids ? *ids : std::vector<std::string>(), index, progress);
    UpdateAllCompletedPanel(index);
    UpdateTimer();
}

void DailyTasksPopup::UpdateDailyTaskPanels(const std::vector<std::string>& dailyTasks, int currentDailyTaskIndex,
                                            int currentDailyTaskProgress) {
    const Handle<DailyTask> current = M::DailyTasksManager()->CurrentDailyTask();
    for (int index = 0; index < engine::Count(dailyTaskPanels); ++index) {
        DailyTaskPanel& panel = *dailyTaskPanels[index];
        // With index 1, panel 0 is completed, panel 1 open and panel 2 locked. With index 3, all
        // three are completed. Without a current task the panel at the index is locked too, as
        // there is no goal to show.
        if (index < currentDailyTaskIndex) {
            panel.SetCompleted();
        } else if (index == currentDailyTaskIndex && current && engine::IsIndexOf(dailyTasks, index)) {
            // The action captures index by value, because it runs after the loop has ended.
            panel.ShowTask(dailyTasks[index], currentDailyTaskProgress, current->Goal(),
                           {this, [this, index] { OnAdShownAction(index); }});
        } else {
            panel.SetLocked();
        }
    }
}

void DailyTasksPopup::UpdateAllCompletedPanel(int currentDailyTaskIndex) {
    const bool taken = M::PP()->IsAllCompletedRewardTaken();
    // The index is also the number of finished tasks: at 2 the gift is still closed, at 3 it is
    // earned unless already taken.
    const bool earned = !taken && currentDailyTaskIndex >= DailyTasksManager::kTasksPerDay;
    allCompletedProgressSlider->SetValue(
        frontend::ProgressFraction(currentDailyTaskIndex, DailyTasksManager::kTasksPerDay));
    allCompletedGift->SetActive(!taken);
    OfferGift(*allCompletedGift, earned ? Action(this, &DailyTasksPopup::RewardPlayerForCompletingAll) : Action());
}

void DailyTasksPopup::UpdateTimer() {
    // A refresh counts again from the clock, so the count already running must not go on beside the new one.
    timer->StopAllRoutines();
    // The timer takes its first second off at once: so it shows the time left first, and 00:00:00 last.
    timer->Init(M::TimeManager()->GetTimeToNewDay() + engine::TimeSpan::FromSeconds(1));
}

void DailyTasksPopup::OnAdShownAction(int dailyTaskID) {
    M::DailyTasksManager()->ChangeDailyTask(dailyTaskID);
    // Needed here because ChangeDailyTask, unlike ChangeCurrentDailyTaskToNext, does not refresh
    // the popup.
    Refresh();
}

void DailyTasksPopup::RewardPlayerForCompletingAll() {
    // Marked before the payout, so a refresh from here on finds the gift taken and does not offer
    // it again.
    M::PP()->SetAllCompletedRewardTaken(true);
    allCompletedGift->SetActive(false);
    // Holds pointers into the table's rows, so no row is copied; one of the matches is then drawn
    // at random.
    std::vector<const InGamePurchasesSheetData*> gifts;
    for (const auto& [id, row] : M::MM()->InGamePurchasesSheet()->rows) {
        if (row.type == AllCompletedRewardTag) gifts.push_back(&row);
    }
    if (!gifts.empty())
        GrantTaskReward(gifts[engine::Random::Range(0, engine::Count(gifts))]->content, "RewardPlayerForCompletingAll");
    M::PP()->Save();
}
