/*
 * Binds the core library: start-up, the player's global id, logging, promotion pages and event
 * tracking. The three classes share one CoreBinding, which loads the library and keeps the current
 * listeners. Calls go out through function tables or symbols looked up by name, with event data
 * turned into plain C structures that last only for the call. Ids and log lines come back through
 * C functions that find the kept listener and pass them on.
 */
#include "publisher/sdk/larkspire_sdk.h"

#include "engine/engine.h"

#include "publisher/sdk/native_library.h"

namespace lssdk {
namespace {

constexpr int kMajor = 4, kMinor = 1, kPatch = 0, kBuild = 3;

// The tables are read from library, so it must be declared before them; the listeners come before
// it and so outlive its closing.
struct CoreBinding {
    KeptCallback<void(const std::string&)> globalId;
    KeptCallback<bool(int, const std::string&, const std::string&)> logger;
    KeptCallback<void()> pageClosed;
    NativeLibrary library{"larkspiresdk"};
    PromotionFunctions promotion = library.Functions<PromotionFunctions>("Promotion_Functions");
    AppEventTrackerFunctions tracker = library.Functions<AppEventTrackerFunctions>("AppEventTracker_Functions");
};

CoreBinding& Core() { return engine::Service<CoreBinding>(); }

void OnGlobalId(const char* globalId, void* binding) {
    // The copy taken here is both tested and called, so a listener replaced meanwhile on another
    // thread cannot vanish between the two.
    if (const auto listener = static_cast<CoreBinding*>(binding)->globalId.Get()) listener(globalId);
}

bool OnLog(int level, const char* tag, const char* message) {
    // The C callback carries no context pointer, so the binding is fetched here. With no listener
    // the answer is true; otherwise it is the listener's own.
    const auto listener = Core().logger.Get();
    return !listener || listener(level, tag, message);
}

}  // namespace

void LarkspireSdk::sdkInitialize(GlobalIdListener listener) {
    // A null listener leaves an earlier one in place. Setting it comes first, so that an id
    // reported during start-up finds it.
    if (listener) setGlobalIdListener(std::move(listener));
    AppEventTracker::initialize();
    Promotion::initialize();
}

void LarkspireSdk::setGlobalIdListener(GlobalIdListener listener) {
    Core().globalId.Keep(std::move(listener));
    CallNative(Core().library.Find<void(GlobalIdCallback, void*)>("LarkspireSdk_setGlobalIdListener"), OnGlobalId,
               &Core());
}

void LarkspireSdk::setLogLevel(LogLevel logLevel, LoggerListener listener) {
    Core().logger.Keep(std::move(listener));
    CallNative(Core().library.Find<void(int, LoggerCallback)>("LarkspireSdk_setLogLevel"), static_cast<int>(logLevel),
               OnLog);
}

void LarkspireSdk::enableDebugMode() { CallNative(Core().library.Find<void()>("LarkspireSdk_enableLogLevel")); }

std::string LarkspireSdk::toHumanReadable(ErrorCode errorCode) {
    const char* text =
        CallNative(Core().library.Find<const char*(int)>("Types_toHumanReadable"), static_cast<int>(errorCode));
    // A null from the library becomes an empty string.
    return text ? text : "";
}

// Gives 4.1.0 from the constants above, not from the loaded library; the verbose form adds the
// build, 3.
std::string LarkspireSdk::GetVersionString() { return fmt::format("{0}.{1}.{2}", kMajor, kMinor, kPatch); }

std::string LarkspireSdk::GetVersionVerboseString() {
    return fmt::format("Larkspire SDK v{0}.{1}.{2} (build {3})", kMajor, kMinor, kPatch, kBuild);
}

void Promotion::initialize() { CallNative(Core().promotion.initialize); }

bool Promotion::enforce(const PromotionEvent& evt, ClosedCallbackDelegate callback) {
    int errorCode = -1;
    return enforce(evt, std::move(callback), errorCode);
}

bool Promotion::enforce(const PromotionEvent& evt, ClosedCallbackDelegate callback, int& errorCode) {
    const CPromotionEvent native{static_cast<uint32_t>(evt.level.chapter), static_cast<uint32_t>(evt.level.number),
                                 static_cast<int32_t>(evt.level.type), static_cast<int32_t>(evt.type),
                                 static_cast<int32_t>(evt.status)};
    Core().pageClosed.Keep(std::move(callback));
    return CallNative(Core().promotion.enforce, &native, &KeptCallback<void()>::FireOnce<>, &Core().pageClosed,
                      &errorCode);
}

bool AppEventTracker::initialize() { return CallNative(Core().tracker.initialize); }

void AppEventTracker::trackEvent(const std::string& name, const std::vector<EventParam>& params) {
    std::vector<CKeyValueParam> native;
    for (const EventParam& param : params) native.push_back({param.name.c_str(), param.value.c_str()});
    // The count goes before the array here, the reverse of the ad library's show functions.
    CallNative(Core().tracker.trackEvent, name.c_str(), engine::Count(native), native.data());
}

void AppEventTracker::trackEvent(const std::string& name, const std::string& paramName, const std::string& paramValue) {
    trackEvent(name, std::vector<EventParam>{{paramName, paramValue}});
}

}  // namespace lssdk
