#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class Sprite;
}
namespace Root {
class Panel;
}

/// Lists what a level script has awarded.
class TimelineRewardPopup : public Popup {
public:
    /// A picture and a caption for each row.
    using Rewards = std::vector<std::pair<Asset<engine::Sprite>, std::string>>;

    void Describe(engine::Fields& fields) override;

    using Popup::Init;
    /// The callback runs when the player closes the popup, just before it closes.
    void Init(const Rewards& rewards, Action onGetRewardCallback);
    using Popup::Open;
    void Open(const std::string& popupTitle, bool isAwardTimeline);
    using Popup::Close;
    void Close() override;

private:
    void InitCloseButton(Action onGetRewardCallback);

    Handle<engine::Object> _rewardsParent;
    Handle<engine::Button> _closeButton;
    Handle<engine::Object> _rewardObjectPrefab;
    Handle<Root::Panel> _headerPanel;
    Handle<engine::Animator> _closeButtonAnimator;
};
