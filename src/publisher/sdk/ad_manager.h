/*
 * Declares the game's static entry to ads, which holds no state of its own. Requests with a later
 * outcome take a delegate, and the queries return their answer directly. Each kind of request has
 * its own callback slot, so an interstitial and a rewarded video do not replace each other's
 * delegate.
 */
#pragma once

#include "engine/engine.h"

#include "services/libraries/abi.h"

namespace lssdk {

/// The binding to the advertising library. Callbacks come on any thread, and a new one replaces one that has not fired.
class AdManager {
public:
    using ConsentFlowFinishedDelegate = std::function<void()>;
    using InitCompleteDelegate = std::function<void()>;
    using PresentationResultDelegate = std::function<void(AdPresentationState state)>;
    using Tracking = engine::OrderedMap<std::string, std::string>;

    static void setLoggingStatus(bool enabled);
    static void setDefaultConfigFromJson(const std::string& json);
    static void startConsentFlow(ConsentFlowFinishedDelegate onFinished);
    static void initialize(InitCompleteDelegate initCompleteDelegate, const std::string& admobAppId);
    static bool isInitialized();
    static bool getAdsEnabled();
    static void setAdsEnabled(bool enabled);

    static bool isInterstitialReady();
    static bool isRewardedVideoReady();
    // The return value tells how the request was received, the delegate how the presentation goes.
    // When the library offers no such function, the result is NotInitialized and the delegate is
    // dropped.
    static AdResult showInterstitial(const Tracking& trackingDataParams,
                                     PresentationResultDelegate presentationResultDelegate);
    static AdResult showRewardedVideo(const Tracking& trackingDataParams,
                                      PresentationResultDelegate presentationResultDelegate);

    static bool isCapReached();
    static uint32_t maxAdsPerSession();
    static uint32_t remainingAdsInCurrentSession();
    static bool canPlayWithNoFill();
    static bool incrementViewCount();

    // The returned map owns its strings, so the array may go once this returns.
    static Tracking ReadParams(const CKeyValueParam* params, uint32_t count);
};

}  // namespace lssdk
