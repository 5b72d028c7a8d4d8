/*
 * Passes the player's consent to the advert networks, starts the ad SDK and shows an interstitial
 * when the summary popup closes. Adverts depend on the LSADS switch, on the manager having
 * started, on the SDK's own setting and on a connection. While an interstitial is up the game's
 * time and sound are stopped, and each path out of it has to go through ResumeAfterAd. SDK
 * callbacks put their work on the shared queue, which Update empties on the main thread.
 */
#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/download/download_manager.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "publisher/larkspire/larkspire_publishing_manager.h"
#include "publisher/sdk/ad_manager.h"
#include "services/platform/android.h"
#include "ui/audio/audio_manager.h"

namespace {

constexpr const char* kDefaultAdsConfig = R"({"ads": {
    "ads_enabled": true,
    "can_play_with_no_fill": true,
    "cap_cooldown_time_in_minutes": 0,
    "interstitial_ad_units": [""],
    "interstitial_fallback_enabled": true,
    "load_retry_interval_seconds": 10,
    "max_not_loaded_yet_errors_in_a_row": 2,
    "max_rewarded_ads_per_session": 3,
    "max_session_length_in_minutes": 720,
    "rewardedvideo_ad_units": [""],
    "test_devices_list": []}})";

constexpr const char* kFyberClass = "com.fyber.inneractive.sdk.external.InneractiveAdManager";
constexpr const char* kIronSourceClass = "com.ironsource.mediationsdk.IronSource";
constexpr const char* kAdColonyClass = "com.google.ads.mediation.adcolony.AdColonyMediationAdapter";
constexpr const char* kMetadataClass = "MetaData";

// Asks the adapter for its options object first and then calls the named setter with the value as
// text.
void SetAdColonyOption(const std::string& setter, const std::string& value) {
    services::Android::Call(kAdColonyClass, "getAppOptions");
    services::Android::Call(kAdColonyClass, setter, {value});
}

/// Whether time runs again is for the arbiter to say: a pause or a tutorial may still hold it.
void ResumeAfterAd() {
    M::MM()->TimeScaleUpdate();
    M::AM()->ToggleAudio(true);
}

}  // namespace

bool LarkspirePublishingManager::ActivateAds() const {
    // The cheap tests come first, so the ad SDK is not asked anything while adverts are switched
    // off or before Init has passed the consent check.
    return LSADS && _started && lssdk::AdManager::getAdsEnabled() && !M::DWM()->NoConnectionDetected();
}

void LarkspirePublishingManager::InitializeMediations() {
    if (LSADS) InitializeMediationsAndroid();
}

void LarkspirePublishingManager::InitializeMediationsAndroid() {
    using services::Android::Call;
    // The networks are told of consent only once the policy is accepted; before that the method
    // leaves them untouched.
    if (!C::PRIVACY_POLICY_ACCEPTED()) return;
    Call(kFyberClass, "setGdprConsent", {"true"});
    Call(kFyberClass, "setGdprConsentString", {"1YNN"});
    Call(kIronSourceClass, "setConsent", {"true"});
    // Nothing is committed when the value could not be set.
    if (!Call(kMetadataClass, "set", {"gdpr.consent", "true"})) return;
    DebugManager::Log("gdpr.consent: True");
    Call(kMetadataClass, "commit");
}

void LarkspirePublishingManager::SetAdColonyConsentString(const std::string& consent) {
    SetAdColonyOption("setGDPRConsentString", consent);
}
void LarkspirePublishingManager::SetAdColonyConsentRequired(bool required) {
    SetAdColonyOption("setGDPRRequired", required ? "true" : "false");
}

void LarkspirePublishingManager::InitializeAds() {
    DebugManager::Log("SETTING ANDROID ID");
    lssdk::AdManager::setDefaultConfigFromJson(kDefaultAdsConfig);
    // Captures the shared state and not the manager, so a late answer is harmless after the
    // manager is gone. The flag is atomic and can be set at once, while the log line waits for the
    // main thread.
    const auto OnAdManagerInitialize = [shared = _shared] {
        shared->adsInitialized = true;
        shared->Enqueue([] { DebugManager::Log("ON AD MANAGER INITIALIZE"); });
    };
    lssdk::AdManager::initialize(OnAdManagerInitialize, adMobIdAndroid);
}

void LarkspirePublishingManager::OnSummaryPopupClosed() {
    const std::string& levelID = M::LM()->LevelID();
    const LevelSheetData* row = M::MM()->LevelSheet()->Find(levelID);
    if (!row || !ActivateAds() || !lssdk::AdManager::isInterstitialReady()) return;
    // This call does more than look: it fires the level-end promotion, and if a page was shown the
    // interstitial is left out.
    if (CheckCrosspromotionPageIsAvailableAfterLevel(levelID)) return;

    // Time and sound stop before the advert is requested, because the closing callback may come at
    // any moment after that.
    engine::Time::SetScale(0);
    M::AM()->ToggleAudio(false);
    const lssdk::AdResult result =
        lssdk::AdManager::showInterstitial({{"level", GetLevelNumber(*row)},
                                            {"episode", GetEpisode(*row)},
                                            {"level_type", "regular"},
                                            {"position", "after"}},
                                           [shared = _shared](lssdk::AdPresentationState state) {
                                               shared->Enqueue([state] { OnIntersitialAdClosed(state); });
                                           });
    DebugManager::Log("Interstitial: " + engine::EnumName(result));
    // When the advert was not presented the game resumes here; otherwise OnIntersitialAdClosed
    // does it from the queue.
    if (result != lssdk::AdResult::AdPresented) ResumeAfterAd();
}

void LarkspirePublishingManager::OnIntersitialAdClosed(lssdk::AdPresentationState state) {
    DebugManager::Log("Interstitial closed: " + engine::EnumName(state));
    ResumeAfterAd();
}
