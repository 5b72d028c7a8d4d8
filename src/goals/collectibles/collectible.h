#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Root {
class SkinableImage;
class SkinableText;
}  // namespace Root

class ClickCallback;
class CollectibleRoot;

/// A keepsake in the collectibles room. Buying it puts those on its child objects on sale. The profile knows it by its
/// object's name.
class Collectible : public engine::Component {
public:
    enum class State { Locked, Unlocked, Purchased };
    /// What the purchase does to the picture.
    enum class OnPurchaseBehaviour { Show, Hide };

    /// Something that appears with the purchase.
    struct AdditionalObject {
        void Describe(engine::Fields& fields);
        void Show(bool instant) const;
        void Hide() const { object->SetActive(false); }

        Handle<engine::Object> object;
    };

    /// The cheapest price where nothing is on sale.
    static constexpr int kNoPrice = 999;

    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;
    /// Finds its parts, and sets up the collectibles below it.
    void Init();

    /// Both are translation keys.
    const std::string& CollectibleName() const { return _collectibleName; }
    const std::string& CollectibleDescription() const { return _collectibleDescription; }

    // Whether it can be had
    /// In premium currency.
    int Price() const { return _price; }
    const std::string& RequiredLevel() const { return _requiredLevel; }
    /// True as well when no level is required.
    bool RequiredLevelComplete() const;
    bool IsAffordable() const;
    bool CanBePurchased() const { return IsAffordable() && RequiredLevelComplete(); }
    bool Purchased() const;
    int GetCheapestUnlockedInBranch() const;
    bool IsBranchPurchased() const;

    // Its look. UpdateState and UpdatePriceLabel go on through the branch.
    void UpdateState(State parentState, bool allowRandomObjects);
    void SetState(State parentState);
    void ShowAsLocked();
    void ShowAsUnlocked();
    void ShowAsPurchased(bool allowRandomObjects);
    void UpdatePriceLabel();
    void HideRandomObjects();
    void SpawnRandomObjects();
    void HideAdditionalObjects();
    void ShowAdditionalObjects(bool instant);

    // Buying it
    void OpenPurchasePopup();
    void Purchase();
    void OnPurchaseAnimationEnd();
    /// Announces the purchases in this branch whose animation has not ended.
    void AnnouncePendingPurchases();
    void Unlock();
    void OnUnlockAnimationEnd();

    State state = State::Locked;
    OnPurchaseBehaviour onPurchaseBehaviour = OnPurchaseBehaviour::Show;
    /// For the purchase popup; by default its own picture.
    Asset<engine::Sprite> purchaseImage;
    Handle<Root::SkinableText> priceLabel;
    Handle<Root::SkinableImage> priceLabelBackground;
    Handle<engine::Object> lockIcon;
    std::vector<AdditionalObject> additionalObjects;

private:
    /// False when it has no animator, and so must change at once.
    bool Animate(const char* trigger);
    void ShowStill(bool purchased, bool tappable);
    void AnnouncePurchase();

    std::string _collectibleName;
    std::string _collectibleDescription;
    int _price = 0;
    std::string _requiredLevel;
    /// By default the one on its own object.
    Handle<engine::SpriteRenderer> _spriteRenderer;

    std::vector<Handle<Collectible>> _childrenCollectibles;
    Handle<ClickCallback> _clickCallback;
    Handle<CollectibleRoot> _root;
    bool _purchasePending = false;
};
