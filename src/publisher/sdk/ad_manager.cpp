/*
 * Forwards the static ad calls to a table of function pointers fetched from the native library.
 * One shared AdsBinding holds the library, the table and a callback slot for each kind of request.
 * A call that takes a callback first stores it in its slot, then passes the library a plain
 * function and the slot's address, through which the callback is reached later. Both show methods
 * go through Present, which also converts the tracking map to its C form.
 */
#include "publisher/sdk/ad_manager.h"

#include "publisher/sdk/native_library.h"
#include "services/platform/android.h"

namespace lssdk {
namespace {

using KeptDone = KeptCallback<void()>;
using KeptPresentation = KeptCallback<void(AdPresentationState)>;

// Member order matters: functions is filled from library, so it must come after it. The callback
// slots come first and are thus destroyed last, after the library has been detached and closed.
struct AdsBinding {
    KeptDone consentFlow, initComplete;
    KeptPresentation interstitial, rewardedVideo;
    NativeLibrary library{"lssdkads"};
    AdManagerFunctions functions = library.Functions<AdManagerFunctions>("AdManager_Functions");
};

AdsBinding& Ads() { return engine::Service<AdsBinding>(); }
void StartAndroidSide() { services::Android::Call("lssdkads.AdsEntry", "initialize"); }

AdResult Present(ShowAd show, const AdManager::Tracking& tracking, KeptPresentation& kept,
                 AdManager::PresentationResultDelegate onResult) {
    // Without a show function the callback is not stored and never runs; the caller learns of it
    // from the result alone.
    if (!show) return AdResult::NotInitialized;
    std::vector<CKeyValueParam> params;
    // These entries borrow the strings of tracking, so they hold only while that map stays
    // unchanged, here for the length of the call.
    for (const auto& [key, value] : tracking) params.push_back({key.c_str(), value.c_str()});
    // Stored before show runs, since the library may answer from another thread before show
    // returns.
    kept.Keep(std::move(onResult));
    return show(params.data(), engine::Count(params), KeptPresentation::FireOnce, &kept);
}

}  // namespace

void AdManager::startConsentFlow(ConsentFlowFinishedDelegate onFinished) {
    // Made here and in initialize, so that neither depends on the other having run first.
    StartAndroidSide();
    Ads().consentFlow.Keep(std::move(onFinished));
    CallNative(Ads().functions.startConsentFlow, &KeptDone::FireOnce<>, &Ads().consentFlow);
}

void AdManager::initialize(InitCompleteDelegate initCompleteDelegate, const std::string& admobAppId) {
    StartAndroidSide();
    Ads().initComplete.Keep(std::move(initCompleteDelegate));
    CallNative(Ads().functions.initialize, nullptr, &KeptDone::FireOnce<>, &Ads().initComplete, admobAppId.c_str());
}

AdResult AdManager::showInterstitial(const Tracking& trackingDataParams,
                                     PresentationResultDelegate presentationResultDelegate) {
    return Present(Ads().functions.showInterstitial, trackingDataParams, Ads().interstitial,
                   std::move(presentationResultDelegate));
}

AdResult AdManager::showRewardedVideo(const Tracking& trackingDataParams,
                                      PresentationResultDelegate presentationResultDelegate) {
    return Present(Ads().functions.showRewardedVideo, trackingDataParams, Ads().rewardedVideo,
                   std::move(presentationResultDelegate));
}

void AdManager::setLoggingStatus(bool enabled) { CallNative(Ads().functions.setLoggingStatus, enabled); }
void AdManager::setDefaultConfigFromJson(const std::string& json) {
    CallNative(Ads().functions.setDefaultConfigFromJson, json.c_str());
}
void AdManager::setAdsEnabled(bool enabled) { CallNative(Ads().functions.setAdsEnabled, enabled); }
bool AdManager::isInitialized() { return CallNative(Ads().functions.isInitialized); }
bool AdManager::getAdsEnabled() { return CallNative(Ads().functions.getAdsEnabled); }
bool AdManager::isInterstitialReady() { return CallNative(Ads().functions.isInterstitialReady); }
bool AdManager::isRewardedVideoReady() { return CallNative(Ads().functions.isRewardedVideoReady); }
bool AdManager::isCapReached() { return CallNative(Ads().functions.isCapReached); }
bool AdManager::canPlayWithNoFill() { return CallNative(Ads().functions.canPlayWithNoFill); }
bool AdManager::incrementViewCount() { return CallNative(Ads().functions.incrementViewCount); }
uint32_t AdManager::maxAdsPerSession() { return CallNative(Ads().functions.maxAdsPerSession); }
uint32_t AdManager::remainingAdsInCurrentSession() { return CallNative(Ads().functions.remainingAdsInCurrentSession); }

AdManager::Tracking AdManager::ReadParams(const CKeyValueParam* params, uint32_t count) {
    Tracking read;
    // Keys and values are copied out of the C array; a repeated key keeps its last value.
    for (const CKeyValueParam& param : std::span(params, count)) read[param.key] = param.value;
    return read;
}

}  // namespace lssdk
