// The stand-in for the publisher's advertising library.

#include <fmt/core.h>
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>

#include "services/libraries/stand_in.h"

namespace {

using namespace lssdk;
using stand_in::Host;
using stand_in::Record;

/// As with a real network, the next advertisement takes a while to load. Each summary asks twice.
constexpr double kReloadSeconds = 2;

// Everything the library remembers between calls. Reset replaces it with a fresh value, so the
// default of each field is also what the game finds after attaching again.
struct State {
    bool initialized = false;
    bool enabled = true;
    bool canPlayWithNoFill = false;
    uint32_t sessionCap = 0;
    uint32_t views = 0;

    bool isShowing = false;
    // A time on the host's realSeconds clock, not a duration; 0 lets the first advertisement be
    // ready without a wait.
    double readyAt = 0;
    PresentationCallback onEnd = nullptr;
    void* opaque = nullptr;
} state;

// A setting that the JSON leaves out keeps its present value. A flag that is there but is not the
// JSON value true turns off, while a cap that is not an unsigned integer is passed over.
void SetDefaultConfig(const char* json) {
    Record("ads setDefaultConfigFromJson");
    rapidjson::Document config;
    if (config.Parse(json).HasParseError()) return Record("ads the configuration is not JSON");
    const auto at = [&](const char* path) { return rapidjson::Pointer(path).Get(config); };
    if (const auto* enabled = at("/ads/ads_enabled")) state.enabled = enabled->IsTrue();
    if (const auto* noFill = at("/ads/can_play_with_no_fill")) state.canPlayWithNoFill = noFill->IsTrue();
    if (const auto* cap = at("/ads/max_rewarded_ads_per_session"); cap && cap->IsUint())
        state.sessionCap = cap->GetUint();
}

// Both the game's own switch and the scripted answer must be on; without a script only the switch
// counts.
bool IsEnabled() { return state.enabled && Host().number("ads.enabled", true); }
// Compared before subtracting because both are unsigned, and incrementViewCount goes on counting
// past the cap: cap 3 and views 5 give 0 instead of wrapping round to a huge number.
uint32_t RemainingAds() { return state.sessionCap > state.views ? state.sessionCap - state.views : 0; }

bool IsReady(const char* key) {
    return state.initialized && !state.isShowing && Host().realSeconds() >= state.readyAt && Host().number(key, false);
}

// The wait for the next advertisement starts when this one ends: closed at second 10, nothing is
// ready before second 12.
void EndPresentation() {
    state.isShowing = false;
    state.readyAt = Host().realSeconds() + kReloadSeconds;
    const auto endState = static_cast<AdPresentationState>(Host().number("ads.endState", 0));
    // The callback is copied into the job, since another Show may overwrite the state before the
    // worker gets to it. The end state is read beforehand because the host is called on the main
    // thread only.
    stand_in::Later([call = state.onEnd, opaque = state.opaque, endState] { call(opaque, endState); });
}

AdResult Show(const char* kind, const CKeyValueParam* params, uint32_t count, PresentationCallback callback,
              void* opaque) {
    Record(fmt::format("ads {}{}", kind, stand_in::Listed(params, count)));
    if (!state.initialized) return AdResult::NotInitialized;
    if (!IsEnabled()) return AdResult::AdsDisabled;
    state.onEnd = callback;
    state.opaque = opaque;

    // Without a script this is 0, AdPresented; a scripted 2 gives NoFill.
    const auto result = static_cast<AdResult>(Host().number("ads.result", 0));
    if (result == AdResult::AdPresented) {
        // Set before the overlay opens, so that a close reported during that call is not
        // overwritten.
        state.isShowing = true;
        Host().showOverlay("An advertisement would be here.", EndPresentation);
    } else if (Host().number("ads.callbackOnFailure", false)) {
        // A scripted failure can thus reach the game twice, as the result and through the
        // callback.
        EndPresentation();
    }
    return result;
}

AdResult ShowRewarded(const CKeyValueParam* params, uint32_t count, PresentationCallback callback, void* opaque) {
    // Before initialisation the cap is left aside, so that Show can answer NotInitialized.
    if (state.initialized && RemainingAds() == 0) return AdResult::CapReached;
    const AdResult result = Show("showRewardedVideo", params, count, callback, opaque);
    // Adds one for a presented advertisement and nothing for a refusal.
    state.views += result == AdResult::AdPresented;
    return result;
}

}  // namespace

void stand_in::Reset() { state = {}; }

STAND_IN_EXPORT const AdManagerFunctions* AdManager_Functions() {
    // Static, so the pointer handed out stays good while the library is loaded.
    static constexpr AdManagerFunctions kFunctions{
        .setLoggingStatus = [](bool enabled) { Record(fmt::format("ads setLoggingStatus {}", enabled)); },
        .setDefaultConfigFromJson = SetDefaultConfig,
        .startConsentFlow =
            [](DoneCallback callback, void* opaque) {
                Record("ads startConsentFlow");
                stand_in::Later([=] { callback(opaque); });
            },
        .initialize =
            [](void*, DoneCallback callback, void* opaque, const char*) {
                Record("ads initialize");
                state.initialized = true;
                stand_in::Later([=] { callback(opaque); });
            },
        .getAdsEnabled = IsEnabled,
        .setAdsEnabled =
            [](bool isEnabled) {
                Record(fmt::format("ads setAdsEnabled {}", isEnabled));
                state.enabled = isEnabled;
            },
        .isInterstitialReady = [] { return IsReady("ads.ready"); },
        .isRewardedVideoReady = [] { return IsReady("ads.rewardedReady"); },
        .isCapReached = [] { return RemainingAds() == 0; },
        .isInitialized = [] { return state.initialized; },
        .showInterstitial = [](const CKeyValueParam* params, uint32_t count, PresentationCallback callback,
                               void* opaque) { return Show("showInterstitial", params, count, callback, opaque); },
        .showRewardedVideo = ShowRewarded,
        .maxAdsPerSession = [] { return state.sessionCap; },
        .remainingAdsInCurrentSession = RemainingAds,
        .canPlayWithNoFill = [] { return state.canPlayWithNoFill; },
        .incrementViewCount = [] { return state.views++ < state.sessionCap; },
    };
    return &kFunctions;
}
