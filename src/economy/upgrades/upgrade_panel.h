#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UpgradeData;

/// One upgrade's tile in the shop: a star for each level bought, and what the next one does and costs.
class UpgradePanel : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Init(const UpgradeData& upgradeData, const std::string& uniqueId, int nextLevel,
              Action onPurchaseClickCallback, bool boughtAnimation, bool showRecommendation,
              bool levelUnlockedOnLaterEpisode);
    /// Hides the stars of levels that the upgrade lacks.
    void MatchStarsWithLevel(int maxLevel);
    void SetUnlockedOnLaterEpisode(bool unlockedOnLaterEpisode);
    void SetLock(bool isLocked);
    void ToggleAnimations(bool show);

    Handle<engine::Animator> tickAnimator, iconAnimator;
    std::vector<Handle<engine::Animator>> starAnimators;

private:
    static constexpr int kStarCount = 3;

    void ShowIcon(const std::string& uniqueId, int level);
    void ShowOffer(const std::string& description, int cost, bool maxed);
    void PlayBoughtAnimation(int level);

    Handle<engine::Text> _nameLabel, _description, _priceLabel;
    std::array<Handle<engine::Image>, kStarCount> _starImages;
    std::array<Handle<engine::RectTransform>, kStarCount> _starRects;
    Handle<engine::Object> _pricePanel;
    Handle<engine::RectTransform> _pricePivot;
    Handle<engine::Image> _currencyImage, _iconImage;
    Handle<engine::Object> _lockImage, _maxedTickImage;
    Handle<engine::Button> _buyButton;
    Handle<engine::Object> _mainObjectsHolder, _recommendationParent, _unlockedOnLaterEpisodeParent;
};
