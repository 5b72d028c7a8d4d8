/*
 * Declares the static entry points to the core library, grouped into start-up and logging,
 * promotion pages, and event tracking. sdkInitialize starts the tracker and then promotions, so
 * callers need not start them one by one. The trackEvent overloads all end in the one taking a
 * name and a parameter list.
 */
#pragma once

#include <functional>

#include "publisher/sdk/app_event.h"
#include "services/libraries/abi.h"

// The bindings to the publisher's core library. Callbacks come on any thread.
namespace lssdk {

class LarkspireSdk {
public:
    using GlobalIdListener = std::function<void(const std::string& globalId)>;
    using LoggerListener = std::function<bool(int logLevel, const std::string& tag, const std::string& msg)>;

    static void sdkInitialize(GlobalIdListener listener);
    static void setGlobalIdListener(GlobalIdListener listener);
    static void setLogLevel(LogLevel logLevel, LoggerListener listener);
    static void enableDebugMode();
    static std::string toHumanReadable(ErrorCode errorCode);
    static std::string GetVersionString();
    static std::string GetVersionVerboseString();
};

class Promotion {
public:
    using ClosedCallbackDelegate = std::function<void()>;

    static void initialize();
    /// True when a page is shown.
    static bool enforce(const PromotionEvent& evt, ClosedCallbackDelegate callback = nullptr);
    // The library gets the address of errorCode to report through; the shorter form starts its own
    // at -1 and discards it.
    static bool enforce(const PromotionEvent& evt, ClosedCallbackDelegate callback, int& errorCode);
};

class AppEventTracker {
public:
    static bool initialize();
    static void trackEvent(const AppEvent& evt) { trackEvent(evt.name, evt.parameters); }
    static void trackEvent(const std::string& name, const std::vector<EventParam>& params = {});
    static void trackEvent(const std::string& name, const std::string& paramName, const std::string& paramValue);
};

}  // namespace lssdk
