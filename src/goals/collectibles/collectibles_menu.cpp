/*
 * Keeps the currency count on screen and makes the room's objects selectable. Init refreshes the
 * count from the profile, and a purchase does so again through UpdateCoinsCount. Enable looks up
 * the room's root and adds the selectables below it to the view; without a root, only the view is
 * refreshed.
 */
#include "goals/collectibles/collectibles_menu.h"

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "goals/collectibles/collectible_root.h"
#include "profile/player_profile.h"
#include "ui/input/selection/selectable_object.h"

void CollectiblesMenu::Describe(engine::Fields& fields) {
    Menu::Describe(fields);
    fields("mapButton", mapButton);
    fields("coinsCount", coinsCount);
}

void CollectiblesMenu::OnCreate() { mapButton->onClick.Subscribe(this, &CollectiblesMenu::OnClick); }

void CollectiblesMenu::Init() {
    Menu::Init();
    UpdateCoinsCount();
}

void CollectiblesMenu::Enable() {
    Menu::Enable();
    LoadContent(engine::FindOfType<CollectibleRoot>());
}

void CollectiblesMenu::LoadContent(CollectibleRoot* root) {
    RefreshView();
    // Inactive objects are included because the tap areas of locked collectibles may be switched
    // off now and become active after a purchase.
    if (root) AddSlotsToView(root->GetComponentsInChildren<SelectableObject>(engine::Inactive::Include));
}

void CollectiblesMenu::OnClick() { M::MM()->PlayContent(ContentType::MapMenu, ContentType::Collectibles); }

void CollectiblesMenu::UpdateCoinsCount() { UpdateCoinsCount(M::PP()->GetPremiumCurrency()); }

void CollectiblesMenu::UpdateCoinsCount(int count) { coinsCount->SetText(std::to_string(count)); }
