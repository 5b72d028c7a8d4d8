/*
 * Fills a popup with reward tiles, opens it, and lets both the close button and Escape end it
 * through Claim. A filling method stores the rewards, the flight flag and the callback; Open then
 * dresses the panels and the header and picks the animator's controller. Claim runs the callback
 * and calls Close, which reads the stored rewards to send them flying. Open works with the
 * animator that the filling looked up, so the filling has to come first.
 */
#include "economy/rewards/reward_popup.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"

#include "core/c.h"
#include "core/extensions.h"
#include "core/m.h"
#include "economy/rewards/reward_manager.h"
#include "frontend/menus/currency_canvas.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

void RewardPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("rewardsParent", _rewardsParent);
    fields("rewardCloseButton", _closeButton);  // "closeButton" is the list that every popup has
    fields("rewardObjectPrefab", _rewardObjectPrefab);
    fields("headerPanel", _headerPanel);
    fields("backgroundPanel", _backgroundPanel);
    fields("itemBackground", _itemBackground);
    fields("claimButton", _claimButton);
    fields("contentHeaderText", _contentHeaderText);
    fields("unlockableRewardDescription", _unlockableRewardDescription);
    fields("rewardDescription", _rewardDescription);
    fields("AWARDpanelSkinType", _AWARDpanelSkinType);
    fields("bundlePurchaseController", _bundlePurchaseController);
    fields("closeButtonController", _closeButtonController);
    fields.Method("Claim", this, &RewardPopup::Claim);
}

void RewardPopup::Start() {
    // DressHeader overwrites the header's skin, so the one it came with is kept here for later
    // openings without the award look.
    _defaultPanelSkin = _headerPanel->skinType;
    _startSiblingIndex = GetObject()->SiblingIndex();
    // The popup may already be open when this runs, and then its animator has to stay on.
    if (Animator && !isOpen) Animator->SetEnabled(false);
}

void RewardPopup::Init(std::vector<PlayerReward> rewards, Action onGetRewardCallback, bool animateIncomingRewards) {
    Popup::Init();
    InitCloseButtonAnimator();
    currentRewards = std::move(rewards);
    animateRewards = animateIncomingRewards;
    Extensions::ClearAllChildrens(_rewardsParent);
    for (const PlayerReward& reward : currentRewards) AddTile(reward.rewardIcon, reward.rewardQuantity);
    InitCloseButton(std::move(onGetRewardCallback));
}

// A list of one reward, passed to the other overload. The amount becomes plain text here, so 5
// shows as "5", whereas InitUnlockable writes "+5".
void RewardPopup::Init(Asset<engine::Sprite> icon, int amount, RewardType rewardType, Vec3 objectTargetPosition,
                       Action onGetRewardCallback, bool animateIncomingReward) {
    Init({{std::move(icon), std::to_string(amount), objectTargetPosition, rewardType}}, std::move(onGetRewardCallback),
         animateIncomingReward);
}

void RewardPopup::InitUnlockable(Asset<engine::Sprite> icon, int quantity, const std::string& unlockableName,
                                 RewardType rewardType, const std::string& unlockableDescription,
                                 Action onGetRewardCallback, bool animateUnlockableReward) {
    InitCloseButtonAnimator();
    currentRewards = {{icon, std::to_string(quantity), Vec3(), rewardType}};
    animateRewards = animateUnlockableReward;
    Extensions::ClearAllChildrens(_rewardsParent);
    // A quantity of 3 shows as "+3"; zero or less leaves the tile without a number, though
    // currentRewards still holds the number as text.
    AddTile(icon, quantity > 0 ? fmt::format("+{}", quantity) : std::string());
    _contentHeaderText->SetText(M::LANG()->Item(unlockableName));
    _unlockableRewardDescription->SetText(M::LANG()->Item(unlockableDescription));
    InitCloseButton(std::move(onGetRewardCallback));
}

// The prefab has to carry an Image and a Text, itself or beneath it, as both are used without a
// check.
void RewardPopup::AddTile(const Asset<engine::Sprite>& icon, const std::string& text) {
    const Handle<engine::Object> tile = engine::Instantiate(_rewardObjectPrefab, _rewardsParent);
    tile->GetComponentInChildren<engine::Image>()->sprite = icon;
    tile->GetComponentInChildren<engine::Text>()->SetText(text);
}

void RewardPopup::InitCloseButton(Action onGetRewardCallback, bool /*isSingleReward*/) {
    // Replaces a callback left over from an earlier filling that was never claimed; that one will
    // not run any more.
    _onGetReward = std::move(onGetRewardCallback);
    _closeButton->SetOnClick({this, &RewardPopup::Claim});
    if (const auto image = _itemBackground->GetComponent<Root::SkinableImage>()) {
        image->imageSkinType = Root::ImageSkinType::F2PUnlockableAward;
        image->UIGameSkin();
    }
}

// Close switches this animator off, so a new filling has to switch it on before it plays. On a
// close button without an animator the handle stays null, and Open and Close skip their animator
// steps.
void RewardPopup::InitCloseButtonAnimator() {
    _rewardAnimator = _closeButton->GetComponent<engine::Animator>();
    if (!_rewardAnimator) return;
    _rewardAnimator->SetEnabled(true);
    _rewardAnimator->Play("RewardPopup");
}

void RewardPopup::Open(const std::string& popupTitle, const std::string& popupDescription, bool isAwardTimeline,
                       bool isSingleReward, bool isHeaderActive, bool isPresentActive, engine::Object* sibling,
                       bool isButtonBlocked) {
    if (C::IF_ENABLE_FREE_TO_PLAY) M::UI()->currencyCanvas->Show(true, false);
    for (const auto& part : {_backgroundPanel, _itemBackground, _claimButton}) part->SetActive(isSingleReward);
    // For a single reward the claim button is on show and the close button takes no presses. With
    // several rewards, isButtonBlocked alone decides.
    _closeButton->SetInteractable(!isSingleReward && !isButtonBlocked);
    _rewardDescription->SetActive(!popupDescription.empty());
    if (!popupDescription.empty()) _rewardDescription->SetText(M::LANG()->Item(popupDescription));
    DressHeader(popupTitle, isAwardTimeline, isHeaderActive);
    // Given a sibling at index 4, the popup asks for index 5, right after it; without one it goes
    // on top of everything.
    sibling ? GetObject()->SetSiblingIndex(sibling->SiblingIndex() + 1) : SetOnTop();

    Popup::Open();
    if (_rewardAnimator)
        _rewardAnimator->SetController(isPresentActive ? _closeButtonController : _bundlePurchaseController);
}

void RewardPopup::DressHeader(const std::string& title, bool isAwardTimeline, bool isHeaderActive) {
    _headerPanel->skinType = isAwardTimeline ? _AWARDpanelSkinType : _defaultPanelSkin;
    _headerPanel->UIGameSkin();
    // The background and the frame need three things to show: an active header, a skin other than
    // None, and a sprite of their own. The title is set in any case.
    const bool framed = isHeaderActive && _headerPanel->skinType != Root::PanelSkinType::None;
    for (const auto& part : {_headerPanel->background, _headerPanel->frame}) {
        if (part) part->SetActive(framed && part->sprite);
    }
    header->SetText(title);
}

void RewardPopup::Claim() {
    // A second tap may land while the popup slides away.
    if (!engine::Contains(M::UI()->openPopups, this)) return;
    // The member is emptied before the callback runs, so a callback cannot run twice, and one that
    // it stores itself is not wiped afterwards.
    std::exchange(_onGetReward, {})();
    Close();
}

// Leaving this way counts as taking the reward, even while the close button takes no presses, so
// the callback is not skipped.
void RewardPopup::Escape(bool& escapeHandled) {
    escapeHandled = true;
    Claim();
}

// Called directly, this closes the popup without running the callback, which is left to Claim.
void RewardPopup::Close() {
    // The icons take off from the close button, whose position is read before the popup starts to
    // close.
    if (animateRewards) M::RewardManager()->AnimateRewards(currentRewards, _closeButton->Position());
    Popup::Close();
    if (_rewardAnimator) _rewardAnimator->SetEnabled(false);
}
