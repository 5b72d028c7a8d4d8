/*
 * Shows how many of an episode's upgrade stars are bought and pays a reward for a full count. Init
 * sets the maximum and UpdateProgressBar the count; RefreshReward reads both, so it has to run
 * after them. A tap on the unlocked button plays its click animation, then waits in a routine, and
 * OnRewardClick pays and records the episode in the profile. The closing RefreshReward finds that
 * record and hides the button. The reward steps work on _currentRewardButton, which is either the
 * main or the additional one.
 */
#include "economy/upgrades/upgrade_proggres_slider.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "economy/rewards/reward_manager.h"
#include "economy/shop/shop_panel.h"
#include "frontend/menus/currency_canvas.h"
#include "profile/player_profile.h"
#include "tutorials/tutorial_dynamic_object.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kRewardType = "episode_upgrade_reward";
/// The reward popup opens this long before the gift's animation ends.
constexpr float kRewardLeadSeconds = 0.8f;

bool IsRewarded(const std::string& episode) { return M::PP()->GetRewardedEpisodeUpgrades().contains(episode); }

}  // namespace

void UpgradeProggresSlider::Describe(engine::Fields& fields) {
    fields("progressSlider", _progressSlider);
    fields("mainRewardButton", _mainRewardButton);
    fields("additionalRewardButton", _additionalRewardButton);
    fields("sliderText", _sliderText);
}

void UpgradeProggresSlider::Init(float maxValue) {
    _additionalRewardButton->GetObject()->Parent()->SetActive(false);
    // RefreshReward and the steps below it go through this handle, so Init has to come first. It
    // also undoes an earlier switch to the additional button.
    _currentRewardButton = _mainRewardButton;
    _maxValue = maxValue;
    UpdateProgressBar(0);
}

void UpgradeProggresSlider::SetProgress(float currValue) {
    _currValue = currValue;
    _sliderText->SetText(engine::FormatFloat(_currValue) + "/" + engine::FormatFloat(_maxValue));
}

void UpgradeProggresSlider::UpdateProgressBar(float progress) {
    // A slider without an episode has a maximum of 0, and 0 / 0 would not be a number. Otherwise 6
    // stars of 12 put the bar at 0.5.
    _progressSlider->SetValue(_maxValue > 0 ? progress / _maxValue : 0);
    SetProgress(progress);
}

void UpgradeProggresSlider::OnUpgradesComplete() {
    const Handle<engine::Object> object =
        GetComponentInParent<ShopPanel>()->GetObject()->FindDescendant("UpgradesComplete");
    const auto message = object ? object->GetComponent<TutorialDynamicObject>() : nullptr;
    if (!message) return;

    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    // Kept as a named action because the same one is needed again to unsubscribe.
    const Action dismiss(this, [message, blocker] {
        message->Hide();
        blocker->Hide();
    });
    blocker->Button()->onClick.Subscribe(dismiss);
    blocker->Show();
    // The blocker is shared through M::UI(), so the handler must come off once the message hides;
    // left on, it would run at later taps meant for something else.
    message->OnNextHide.Subscribe(blocker, [blocker, dismiss] { blocker->Button()->onClick.Unsubscribe(dismiss); });
    message->SetExitTarget(_mainRewardButton->GetObject());
    message->Show("ui_upgrades_complete");
}

void UpgradeProggresSlider::RefreshReward() {
    // With a maximum of 0, ValueIsFull holds at 0 >= 0, so the test of the maximum is what keeps
    // an unused slider from offering a reward.
    const bool available = _maxValue > 0 && !IsRewarded(episode);
    ToggleCurrentReward(available);
    // Clears both triggers before one is set, so that a leftover from an earlier refresh does not
    // compete with it.
    ResetReward();
    if (available && ValueIsFull()) {
        InitReward(episode);
    } else {
        LockReward();
    }
}

Handle<engine::Animator> UpgradeProggresSlider::RewardAnimator() const {
    return _currentRewardButton->GetComponent<engine::Animator>();
}

void UpgradeProggresSlider::InitReward(const std::string& currentEpisodeName) {
    RewardAnimator()->SetTrigger("unlock");
    // The handler copies the name, so a later change of episode does not alter which reward this
    // tap pays.
    _currentRewardButton->SetOnClick({this, [=, this] { OnRewardClickAnimation(currentEpisodeName); }});
}

void UpgradeProggresSlider::LockReward() {
    RewardAnimator()->SetTrigger("lock");
    _currentRewardButton->onClick.Clear();
}

void UpgradeProggresSlider::ResetReward() {
    RewardAnimator()->ResetTrigger("lock");
    RewardAnimator()->ResetTrigger("unlock");
}

void UpgradeProggresSlider::ToggleCurrentReward(bool show) { _currentRewardButton->SetActive(show); }

void UpgradeProggresSlider::ChangeCurrentRewardButtonOnChange() {
    // ToggleCurrentReward will no longer reach the main button after the switch, so it is hidden
    // here.
    _mainRewardButton->SetActive(false);
    _additionalRewardButton->GetObject()->Parent()->SetActive(true);
    _currentRewardButton = _additionalRewardButton;
}

void UpgradeProggresSlider::OnRewardClickAnimation(const std::string& currentEpisodeName) {
    RewardAnimator()->SetTrigger("click");
    _currentRewardButton->onClick.Clear();
    StartRoutine(PayAfterClickAnimation(currentEpisodeName));
}

// The name is taken by value because the routine outlives the call that starts it. A click state 2
// seconds long pays after 1.2.
Routine UpgradeProggresSlider::PayAfterClickAnimation(std::string episodeName) {
    co_await engine::EndOfFrame();  // the animator has taken the trigger by then
    // Real time, since the shop may have stopped the game's.
    co_await engine::RealSeconds(RewardAnimator()->CurrentState().length - kRewardLeadSeconds);
    OnRewardClick(episodeName);
}

void UpgradeProggresSlider::OnRewardClick(const std::string& currentEpisodeName) {
    // The profile is marked only below, so a refresh during the click animation can arm the button
    // again. This check keeps a second tap from paying twice.
    if (IsRewarded(currentEpisodeName)) return;
    const std::string rewardId = "reward_upgrade_" + currentEpisodeName;
    M::RewardManager()->RewardPlayerUI(kRewardType, rewardId, {}, {}, true, "ui_reward_header");
    // Recorded before ForcedSave, so that the saved profile holds it, and before RefreshReward,
    // which looks it up.
    M::PP()->AddRewardedEpisodeUpgrades(currentEpisodeName);
    M::RewardManager()->RewardPlayerData(kRewardType, rewardId);
    M::PP()->ForcedSave();
    M::UI()->currencyCanvas->Refresh();
    RefreshReward();
}
