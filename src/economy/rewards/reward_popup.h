#pragma once

#include "engine/engine.h"

#include "economy/rewards/player_reward.h"
#include "ui/popups/popup.h"
#include "ui/widgets/skin_types.h"

namespace engine {
class AnimatorController;
}
namespace Root {
class SkinablePanel;
}

/// Shows what the player receives; it grants nothing. Fill it first, then open it.
class RewardPopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;

    // Filling. The callback runs once, just before the player closes the popup.
    using Popup::Init;
    void Init(std::vector<PlayerReward> rewards, Action onGetRewardCallback, bool animateIncomingRewards = true);
    void Init(Asset<engine::Sprite> icon, int amount, RewardType rewardType, Vec3 objectTargetPosition,
              Action onGetRewardCallback, bool animateIncomingReward = true);
    /// The name and the description are translation keys.
    void InitUnlockable(Asset<engine::Sprite> icon, int quantity, const std::string& unlockableName,
                        RewardType rewardType, const std::string& unlockableDescription, Action onGetRewardCallback,
                        bool animateUnlockableReward);
    void InitCloseButton(Action onGetRewardCallback, bool isSingleReward = false);
    void InitCloseButtonAnimator();

    using Popup::Open;
    /// The title is a finished text and the description a translation key.
    void Open(const std::string& popupTitle, const std::string& popupDescription, bool isAwardTimeline = false,
              bool isSingleReward = false, bool isHeaderActive = true, bool isPresentActive = true,
              engine::Object* sibling = nullptr, bool isButtonBlocked = false);
    void SetStartSiblingIndex() { GetObject()->SetSiblingIndex(_startSiblingIndex); }

    /// The player takes the reward: the callback runs and the popup closes. Bind the claim button to this.
    void Claim();
    using Popup::Close;
    void Close() override;
    void Escape(bool& escapeHandled) override;

    std::vector<PlayerReward> currentRewards;
    /// Whether the rewards fly to the currency bar when it closes.
    bool animateRewards = true;

private:
    void Start() override;

    void AddTile(const Asset<engine::Sprite>& icon, const std::string& text);
    void DressHeader(const std::string& title, bool isAwardTimeline, bool isHeaderActive);

    Handle<engine::Object> _rewardsParent;
    Handle<engine::Button> _closeButton;
    Handle<engine::Object> _rewardObjectPrefab;
    Handle<Root::SkinablePanel> _headerPanel;
    /// These three show for a single reward only.
    Handle<engine::Object> _backgroundPanel, _itemBackground, _claimButton;
    Handle<engine::Text> _contentHeaderText, _unlockableRewardDescription, _rewardDescription;
    Root::PanelSkinType _AWARDpanelSkinType = Root::PanelSkinType::None;
    Asset<engine::AnimatorController> _bundlePurchaseController, _closeButtonController;

    Root::PanelSkinType _defaultPanelSkin = Root::PanelSkinType::None;
    Handle<engine::Animator> _rewardAnimator;
    Action _onGetReward;
    int _startSiblingIndex = 0;
};
