/*
 * Runs one node of the collectibles tree, from its look to its purchase. Init wires the node and
 * its child nodes; UpdateState then passes each parent's state down, and the profile decides what
 * is already owned. A tap opens the popup, whose buy action leads to Purchase. From there the
 * purchase animation, or a direct call when there is no animator, leads to OnPurchaseAnimationEnd,
 * which unlocks the children and announces the purchase. Init has to come before UpdateState,
 * because it finds the children, the tap area and the root.
 */
#include "goals/collectibles/collectible.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "economy/payment/purchase_popup.h"
#include "economy/purchase_manager.h"
#include "goals/collectibles/collectible_root.h"
#include "goals/collectibles/collectibles_menu.h"
#include "goals/collectibles/random_object_spawner.h"
#include "profile/player_profile.h"
#include "ui/input/click_callback.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

void Collectible::AdditionalObject::Describe(engine::Fields& fields) { fields("object", object); }

// The object is activated before its animator gets a trigger. An instant show uses "skip" for
// things already owned; a fresh purchase uses "animate".
void Collectible::AdditionalObject::Show(bool instant) const {
    object->SetActive(true);
    if (const auto animator = object->GetComponent<engine::Animator>())
        animator->SetTrigger(instant ? "skip" : "animate");
}

void Collectible::Describe(engine::Fields& fields) {
    fields("collectibleName", _collectibleName);
    fields("collectibleDescription", _collectibleDescription);
    fields("price", _price);
    fields("requiredLevel", _requiredLevel);
    fields("onPurchaseBehaviour", onPurchaseBehaviour);
    fields("spriteRenderer", _spriteRenderer, engine::optional);
    fields("purchaseImage", purchaseImage);
    fields("priceLabel", priceLabel, engine::optional);
    fields("priceLabelBackground", priceLabelBackground, engine::optional);
    fields("lockIcon", lockIcon, engine::optional);
    fields("additionalObjects", additionalObjects);
    fields.Method("OnPurchaseAnimationEnd", this, &Collectible::OnPurchaseAnimationEnd);
    fields.Method("OnUnlockAnimationEnd", this, &Collectible::OnUnlockAnimationEnd);
}

void Collectible::ReportBrokenFields() const {
    if (!_spriteRenderer && !GetComponent<engine::SpriteRenderer>())
        engine::ReportBrokenField(*this, "spriteRenderer", "is not set, nor is there one on the object");
    // A child that is itself a collectible does not count, even with a ClickCallback, because Init
    // treats such a child as a branch and not as this node's tap area.
    const bool tappable = std::ranges::any_of(GetObject()->Children(), [](const Handle<engine::Object>& child) {
        return !child->GetComponent<Collectible>() && child->GetComponent<ClickCallback>();
    });
    if (!tappable) engine::ReportBrokenField(*this, "clickCallback", "is missing: no child has a ClickCallback to tap");
}

// May run many times on one object, as the root calls it at each refresh. It therefore rebuilds
// the child list and replaces the tap action instead of adding to them.
void Collectible::Init() {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!_spriteRenderer)
        engine::ReportBrokenField(*this, "spriteRenderer", "is not set, nor is there one on the object");
    if (!purchaseImage && _spriteRenderer) purchaseImage = _spriteRenderer->sprite;
    _root = GetComponentInParent<CollectibleRoot>();

    _childrenCollectibles.clear();
    for (const auto& child : GetObject()->Children()) {
        // The collectible test comes first, so a child's own tap area stays with that child. If
        // several plain children have a ClickCallback, the last one is used.
        if (const auto collectible = child->GetComponent<Collectible>()) {
            _childrenCollectibles.push_back(collectible);
            collectible->Init();
        } else if (const auto tapArea = child->GetComponent<ClickCallback>()) {
            _clickCallback = tapArea;
        }
    }

    if (!_clickCallback) {
        engine::ReportBrokenField(*this, "clickCallback", "is missing: no child has a ClickCallback to tap");
        return HideRandomObjects();
    }
    const Action onTap(this, &Collectible::OpenPurchasePopup);
    // Removing the action first keeps a repeated Init from registering it twice, and also drops it
    // from a collectible bought since the last one.
    _clickCallback->RemoveAction(ActionButtonEventType::ButtonDown, onTap);
    if (!Purchased()) _clickCallback->AddAction(ActionButtonEventType::ButtonDown, onTap);
    HideRandomObjects();
}

// A level without a record in the profile counts as complete, so only a record that is not
// completed blocks the purchase.
bool Collectible::RequiredLevelComplete() const {
    const auto record = M::PP()->GetLevelData(_requiredLevel);
    return !record || record->completed;
}

bool Collectible::IsAffordable() const { return M::PP()->GetPremiumCurrency() >= _price; }

bool Collectible::Purchased() const { return M::PP()->GetPurchasedCollectibles().contains(Name()); }

// An unlocked node answers for itself, since nothing below it can be on sale yet. A purchased one
// asks its children: with unlocked children at 30 and 20 it gives 20. A locked one gives kNoPrice.
int Collectible::GetCheapestUnlockedInBranch() const {
    if (state == State::Unlocked) return _price;
    return state == State::Purchased ? CollectibleRoot::CheapestOf(_childrenCollectibles) : kNoPrice;
}

bool Collectible::IsBranchPurchased() const {
    return Purchased() &&
           std::ranges::all_of(_childrenCollectibles, [](const auto& child) { return child->IsBranchPurchased(); });
}

// The state goes down the tree one level at a time. Given Purchased from above, a node not yet
// owned becomes Unlocked, its unowned children get Unlocked and so become Locked, and so do
// theirs.
void Collectible::UpdateState(State parentState, bool allowRandomObjects) {
    SetState(parentState);
    switch (state) {
        case State::Locked: ShowAsLocked(); break;
        case State::Unlocked: ShowAsUnlocked(); break;
        case State::Purchased: ShowAsPurchased(allowRandomObjects); break;
    }
    for (const auto& child : _childrenCollectibles) child->UpdateState(state, true);
}

void Collectible::SetState(State parentState) {
    // Ownership in the profile outranks the parent, so an owned node stays Purchased even below a
    // locked one.
    if (Purchased()) {
        state = State::Purchased;
    } else if (parentState == State::Purchased) {
        state = State::Unlocked;
        UpdatePriceLabel();
    } else {
        state = State::Locked;
    }
}

bool Collectible::Animate(const char* trigger) {
    const auto animator = GetComponent<engine::Animator>();
    if (animator) animator->SetTrigger(trigger);
    return static_cast<bool>(animator);
}

void Collectible::ShowStill(bool purchased, bool tappable) {
    // The picture is on when both sides agree: with Show it appears once purchased, with Hide it
    // is visible until then.
    if (_spriteRenderer) _spriteRenderer->SetEnabled(purchased == (onPurchaseBehaviour == OnPurchaseBehaviour::Show));
    if (_clickCallback) _clickCallback->SetActive(tappable);
}

// Sends no trigger: a node with an animator keeps the look and tap area it has, and one without is
// set directly.
void Collectible::ShowAsLocked() {
    if (!GetComponent<engine::Animator>()) ShowStill(false, false);
    HideAdditionalObjects();
}

void Collectible::ShowAsUnlocked() {
    if (!Animate("unlocked")) ShowStill(false, true);
    HideAdditionalObjects();
}

void Collectible::ShowAsPurchased(bool allowRandomObjects) {
    if (allowRandomObjects) SpawnRandomObjects();
    if (!Animate("purchased")) ShowStill(true, false);
    ShowAdditionalObjects(true);
}

// The lock icon and the price take turns, depending on the required level. The price's skin
// follows affordability alone, while the background also needs the level, so an affordable but
// level-locked node gets the background for what cannot be purchased.
void Collectible::UpdatePriceLabel() {
    if (lockIcon) lockIcon->SetActive(!RequiredLevelComplete());
    if (priceLabel) {
        using enum Root::TextSkinType;
        priceLabel->SetActive(RequiredLevelComplete());
        priceLabel->SetText(std::to_string(_price));
        priceLabel->skinType = IsAffordable() ? CollectibleSignPriceCanPurchase : CollectibleSignPriceCannotPurchase;
        priceLabel->UIGameSkin();
    }
    if (priceLabelBackground) {
        using enum Root::ImageSkinType;
        priceLabelBackground->imageSkinType =
            CanBePurchased() ? CollectiblesCostBackgroundCanPurchase : CollectiblesCostBackgroundCannotPurchase;
        priceLabelBackground->UIGameSkin();
    }
    for (const auto& child : _childrenCollectibles) child->UpdatePriceLabel();
}

void Collectible::HideRandomObjects() {
    const auto spawner = GetComponent<RandomObjectSpawner>();
    if (!spawner) return;
    for (const auto& object : spawner->GetAllObjects()) object->SetActive(false);
}

// The names already drawn are kept in the root, so collectibles in different branches share them
// and do not show the same name twice in a visit.
void Collectible::SpawnRandomObjects() {
    const auto spawner = GetComponent<RandomObjectSpawner>();
    if (!spawner || !_root) return;
    for (const auto& object : spawner->GetRandomObjects(_root->rolledRandomObjects)) object->SetActive(true);
}

void Collectible::HideAdditionalObjects() {
    for (const AdditionalObject& extra : additionalObjects) extra.Hide();
}

void Collectible::ShowAdditionalObjects(bool instant) {
    for (const AdditionalObject& extra : additionalObjects) extra.Show(instant);
}

void Collectible::OpenPurchasePopup() {
    // The tap action stays registered after a purchase until the next Init, so ownership is tested
    // again here.
    if (Purchased()) return;
    const Action buy(this, [this] {
        M::PurchaseManager()->PurchaseCollectible("Collectible", Name(), _price, {this, &Collectible::Purchase});
    });
    M::UI()->PurchasePopup->Open(this, buy, {}, false);
}

// Runs as the callback handed to the purchase manager. It turns off the tap area's collider and
// selectable first, so the node cannot be picked again while its animation plays.
void Collectible::Purchase() {
    if (_clickCallback) {
        if (const auto collider = _clickCallback->GetComponent<engine::Collider>()) collider->SetEnabled(false);
        if (const auto selectable = _clickCallback->GetComponent<SelectableObject>()) selectable->SetEnabled(false);
    }
    M::UI()->collectiblesMenu->UpdateCoinsCount();
    M::PP()->PurchaseCollectible(Name());
    // Must be set before the animation starts: without an animator, OnPurchaseAnimationEnd runs at
    // once and announces only if this flag is up.
    _purchasePending = true;
    ShowAdditionalObjects(false);
    if (!Animate("purchase")) OnPurchaseAnimationEnd();
    _root->UpdateCheapestUnlockedPrice();
    _root->UpdatePriceLabels();
    // This node's selectable has just been disabled, so the selection moves to the view's default
    // one.
    if (const auto view = M::IN()->CurrentView()) M::IN()->SetSelectableObject(view->GetDefaultSelectableObject());
}

// The children are unlocked before the event goes out. Passing false means that no random objects
// are drawn at the moment of purchase; they come with a later UpdateState.
void Collectible::OnPurchaseAnimationEnd() {
    for (const auto& child : _childrenCollectibles) child->Unlock();
    AnnouncePurchase();
    ShowAsPurchased(false);
}

void Collectible::AnnouncePurchase() {
    // Reading and clearing the flag in one step means one event per purchase, whether the
    // animation's end or the closing of the room gets here first.
    if (!std::exchange(_purchasePending, false)) return;
    M::EM()->OnCollectiblePurchased(this, _root->AreAllCollectiblesPurchased(), GetObject()->GetScene()->Name());
}

void Collectible::AnnouncePendingPurchases() {
    AnnouncePurchase();
    for (const auto& child : _childrenCollectibles) child->AnnouncePendingPurchases();
}

void Collectible::Unlock() {
    if (!Animate("unlock")) OnUnlockAnimationEnd();
}

void Collectible::OnUnlockAnimationEnd() {
    M::EM()->OnCollectibleUnlocked(Name());
    // A child that was already owned keeps its purchased look, though its unlock event is still
    // sent.
    if (!Purchased()) ShowAsUnlocked();
}
