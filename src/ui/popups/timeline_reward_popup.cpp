/*
 * Fills a popup with one row per reward, each a sprite and a caption, and wires its button to the
 * caller. Init builds the rows and the click handlers, then Open sets the title and shows the
 * popup. A click runs the caller's callback and then Close.
 */
#include "ui/popups/timeline_reward_popup.h"

#include "engine/animation/animator.h"

#include "core/c.h"
#include "ui/widgets/widgets.h"

void TimelineRewardPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("rewardsParent", _rewardsParent);
    // "closeButton" is the list that every popup has.
    fields("collectButton", _closeButton);
    fields("rewardObjectPrefab", _rewardObjectPrefab);
    fields("headerPanel", _headerPanel, engine::optional);
}

void TimelineRewardPopup::Init(const Rewards& rewards, Action onGetRewardCallback) {
    Popup::Init();
    _closeButtonAnimator = _closeButton->GetComponent<engine::Animator>();
    if (_closeButtonAnimator) _closeButtonAnimator->SetEnabled(true);

    // Rows left from an earlier Init go first, or the new rewards would be added below them.
    C::DestroyChildrenInParent(_rewardsParent);
    for (const auto& [sprite, text] : rewards) {
        const Handle<engine::Object> row = engine::Instantiate(_rewardObjectPrefab.Get(), _rewardsParent);
        row->GetComponentInChildren<Root::Image>()->sprite = sprite;
        row->GetComponentInChildren<Root::Text>()->SetText(text);
    }
    InitCloseButton(std::move(onGetRewardCallback));
}

void TimelineRewardPopup::InitCloseButton(Action onGetRewardCallback) {
    // Without the clearing, a second Init would leave the earlier callback in place and one click
    // would run both.
    _closeButton->onClick.Clear();
    _closeButton->onClick.Subscribe(std::move(onGetRewardCallback));
    _closeButton->onClick.Subscribe(this, [this] { Close(); });
}

void TimelineRewardPopup::Open(const std::string& popupTitle, bool) {
    if (_headerPanel && _headerPanel->background) _headerPanel->background->SetActive(true);
    if (_headerPanel && _headerPanel->frame) _headerPanel->frame->SetActive(true);
    header->SetText(popupTitle);
    Popup::Open();
}

void TimelineRewardPopup::Close() {
    Popup::Close();
    // Only Init switches the animator on again; Open does not.
    if (_closeButtonAnimator) _closeButtonAnimator->SetEnabled(false);
}
