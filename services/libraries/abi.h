#pragma once

#include <cstdint>

/// What crosses between the game and the two native libraries.
namespace lssdk {

enum class AdResult : int32_t {
    AdPresented,
    NotLoadedYet,
    NoFill,
    NetWorkError,
    NotInitialized,
    AdsDisabled,
    CapReached,
    AdPlacementUnavailable,
    UnknownError,
};
enum class AdPresentationState : int32_t { Dismissed, CompletedWithReward };
enum class ErrorCode : int32_t {
    kNoError,
    kUninitialized,
    kTargetNotReachable,
    kCannotStartDownload,
    kAliasAlreadyExists,
    kDownloadActive,
    kIdDoesNotExist,
    kAlreadyDisplayed = 9,
};
enum class LogLevel : int32_t {
    kLogLevelNone,
    kLogLevelFatal,
    kLogLevelError,
    kLogLevelWarn,
    kLogLevelInfo,
    kLogLevelDebug,
    kLogLevelAll
};

struct CKeyValueParam {
    const char* key;
    const char* value;
};

struct CPromotionEvent {
    uint32_t levelChapter, levelNumber;
    int32_t levelType, type, status;
};
static_assert(sizeof(CPromotionEvent) == 20);

// Callbacks may come on any thread, and get back the opaque value that they were given with.
using DoneCallback = void (*)(void* opaque);
using PresentationCallback = void (*)(void* opaque, AdPresentationState state);
using GlobalIdCallback = void (*)(const char* globalId, void* opaque);
using LoggerCallback = bool (*)(int level, const char* tag, const char* message);
using ShowAd = AdResult (*)(const CKeyValueParam* params, uint32_t count, PresentationCallback callback,
                            void* callbackData);

struct AdManagerFunctions {
    void (*setLoggingStatus)(bool enabled);
    void (*setDefaultConfigFromJson)(const char* jsonConfigString);
    void (*startConsentFlow)(DoneCallback callback, void* callbackData);
    void (*initialize)(void* adParent, DoneCallback callback, void* callbackData, const char* admobAppId);
    bool (*getAdsEnabled)();
    void (*setAdsEnabled)(bool isEnabled);
    bool (*isInterstitialReady)();
    bool (*isRewardedVideoReady)();
    bool (*isCapReached)();
    bool (*isInitialized)();
    ShowAd showInterstitial;
    ShowAd showRewardedVideo;
    void* unused[2];
    uint32_t (*maxAdsPerSession)();
    uint32_t (*remainingAdsInCurrentSession)();
    bool (*canPlayWithNoFill)();
    bool (*incrementViewCount)();
};
static_assert(sizeof(AdManagerFunctions) == 18 * sizeof(void*));

struct PromotionFunctions {
    void (*initialize)();
    bool (*enforce)(const CPromotionEvent* event, DoneCallback callback, void* callbackParam, int* errorCode);
};

struct AppEventTrackerFunctions {
    bool (*initialize)();
    void (*trackEvent)(const char* name, uint32_t count, const CKeyValueParam* params);
};

/// What the stand-ins need of the game, handed to their export "StandIn_attach"; null detaches and resets a library.
/// They call these on the game's main thread only.
struct StandInHost {
    void (*record)(const char* line);
    int (*number)(const char* key, int fallback);
    /// Valid until the next call.
    const char* (*text)(const char* key);
    double (*realSeconds)();
    /// Covers the screen until the player closes it, then calls `closed`.
    void (*showOverlay)(const char* caption, void (*closed)());
    /// What a library keeps on the device from one run to the next, as a service keeps its own files beside the
    /// game's: empty when nothing is kept under the key. Valid until the next call.
    const char* (*kept)(const char* key);
    void (*keep)(const char* key, const char* value);
};

}  // namespace lssdk
