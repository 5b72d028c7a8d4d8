/*
 * Supplies the publisher-specific settings and decides when to ask for a rating. Init subscribes
 * to content loading, and each return from play to the map is checked against the configured
 * levels and a count kept in the key-value store, so Init must run before any prompt can appear.
 */
#include "publisher/default_publishing_manager.h"

#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "profile/player_profile.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

void DefaultPublishingManager::RateUsLevel::Describe(engine::Fields& fields) {
    fields("levelId", levelId);
    fields("requiredStars", requiredStars);
}

void DefaultPublishingManager::Describe(engine::Fields& fields) {
    fields("showFabookButton", _showFabookButton);
    fields("showLanguageButton", _showLanguageButton);
    fields("showSupportButton", showSupportButton);
    fields("socialPageAddress", _socialPageAddress);
    fields("rateUsAfterLevels", rateUsAfterLevels);
    fields("privacyPolicyParams", privacyPolicyParams);
}

void DefaultPublishingManager::Init() {
    C::SetPrivacyPolicyAccepted(true);
    M::EM()->ContentLoaded.Subscribe(this, &DefaultPublishingManager::OnContentLoaded);
}

void DefaultPublishingManager::OpenFacebook() { engine::Platform::OpenUrl(_socialPageAddress); }

bool DefaultPublishingManager::ShouldShowRateUs(const std::string& levelID) const {
    const std::shared_ptr<LevelRecord> record = M::PP()->GetLevelData(levelID);
    const auto hasStar = [&](int star) {
        // Stars are numbered from 1, so requiring star 3 looks at index 2. A missing record or a
        // negative entry counts as not earned.
        return record && engine::IsIndexOf(record->stars, star - 1) && record->stars[star - 1] >= 0;
    };
    return std::ranges::any_of(rateUsAfterLevels, [&](const RateUsLevel& entry) {
        return entry.levelId == levelID && (entry.requiredStars == 0 || hasStar(entry.requiredStars));
    });
}

void DefaultPublishingManager::OnContentLoaded(ContentType content, ContentType sourceContent,
                                               const std::string& levelID) {
    if (content != ContentType::MapMenu || sourceContent != ContentType::GamePlay || !ShouldShowRateUs(levelID)) return;
    const int timesAsked = engine::Store().GetInt(SAVED_RATE_US_COUNT);
    // The limit is shared: with three configured entries the player is asked three times at most,
    // whichever levels trigger it.
    if (timesAsked >= engine::Count(rateUsAfterLevels)) return;
    engine::Store().SetInt(SAVED_RATE_US_COUNT, timesAsked + 1);
    M::UI()->GetPopupByName("rateUsPopup")->Open();
}
