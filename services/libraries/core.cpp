// The stand-in for the publisher's core library: global id, log, event tracker and promotion pages.

#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include <fmt/core.h>

#include "services/libraries/stand_in.h"

namespace {

using namespace lssdk;
using stand_in::Host;
using stand_in::Record;

constexpr const char* kGlobalIdKey = "core.globalId";
/// Letters and digits that cannot be taken for one another when read out or typed: no 0 and O, no 1 and I.
constexpr std::string_view kIdSigns = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kIdGroups = 2, kIdGroupLength = 4;

struct State {
    int logLevel = 0;
    LoggerCallback logger = nullptr;
    bool promotionInitialized = false;
    bool pageIsShown = false;
    DoneCallback onPageClosed = nullptr;
    void* pageOpaque = nullptr;
} state;

void Log(LogLevel level, const std::string& message) {
    Record(message);
    if (state.logger && static_cast<int>(level) <= state.logLevel)
        state.logger(static_cast<int>(level), "core", message.c_str());
}

/// Two groups of four, such as "K7QF-2M9X": short enough to read out to someone who helps.
std::string NewGlobalId() {
    std::random_device device;
    std::uniform_int_distribution<size_t> sign(0, kIdSigns.size() - 1);
    std::string id;
    for (int group = 0; group < kIdGroups; ++group) {
        if (group > 0) id += '-';
        for (int i = 0; i < kIdGroupLength; ++i) id += kIdSigns[sign(device)];
    }
    return id;
}

/// Made on the first start of an installation and kept on the device from then on.
std::string GlobalId() {
    std::string id = Host().kept(kGlobalIdKey);
    if (id.empty()) {
        id = NewGlobalId();
        Host().keep(kGlobalIdKey, id.c_str());
    }
    return id;
}

constexpr const char* kPageCaption = "A promotion page would be here.";
constexpr std::string_view kCaptionWord = "caption=";

/// A rule is some of the words that describe a trigger; rules are separated by semicolons. A rule may end its words
/// with "caption=" and the text that its page shows, which runs to the end of the rule. Gives the caption of the first
/// rule that matches, or nothing.
std::optional<std::string> PageFor(const std::string& trigger) {
    std::istringstream rules(Host().text("promotion.pages"));
    for (std::string rule; std::getline(rules, rule, ';');) {
        std::string caption = kPageCaption;
        if (const size_t at = rule.find(kCaptionWord); at != std::string::npos) {
            caption = rule.substr(at + kCaptionWord.size());
            caption.erase(caption.find_last_not_of(' ') + 1);
            rule.erase(at);
        }
        std::istringstream words(rule);
        bool matches = rule.find('=') != std::string::npos;
        for (std::string word; words >> word;)
            matches &= (' ' + trigger + ' ').find(' ' + word + ' ') != std::string::npos;
        if (matches) return caption;
    }
    return std::nullopt;
}

void OnPageClosed() {
    state.pageIsShown = false;
    if (state.onPageClosed) stand_in::Later([call = state.onPageClosed, opaque = state.pageOpaque] { call(opaque); });
}

bool Enforce(const CPromotionEvent* event, DoneCallback callback, void* opaque, int* errorCode) {
    const std::string trigger = fmt::format("type={} status={} chapter={} number={} levelType={}", event->type,
                                            event->status, event->levelChapter, event->levelNumber, event->levelType);
    Log(LogLevel::kLogLevelDebug, "promotion enforce " + trigger);
    const ErrorCode error = !state.promotionInitialized ? ErrorCode::kUninitialized
                            : state.pageIsShown         ? ErrorCode::kAlreadyDisplayed
                                                        : ErrorCode::kNoError;
    *errorCode = static_cast<int>(error);
    const std::optional<std::string> caption = error == ErrorCode::kNoError ? PageFor(trigger) : std::nullopt;
    if (!caption) return false;

    state.pageIsShown = true;
    state.onPageClosed = callback;
    state.pageOpaque = opaque;
    Host().showOverlay(caption->c_str(), OnPageClosed);
    return true;
}

}  // namespace

void stand_in::Reset() { state = {}; }

STAND_IN_EXPORT void LarkspireSdk_setLogLevel(int level, LoggerCallback logger) {
    state.logLevel = level;
    state.logger = logger;
    Record(fmt::format("core setLogLevel {}", level));
}

STAND_IN_EXPORT void LarkspireSdk_enableLogLevel() {
    LarkspireSdk_setLogLevel(static_cast<int>(LogLevel::kLogLevelDebug), state.logger);
}

STAND_IN_EXPORT void LarkspireSdk_setGlobalIdListener(GlobalIdCallback listener, void* opaque) {
    Log(LogLevel::kLogLevelInfo, "core setGlobalIdListener");
    stand_in::Later([=, id = GlobalId()] { listener(id.c_str(), opaque); });
}

STAND_IN_EXPORT const char* Types_toHumanReadable(int errorCode) {
    switch (static_cast<ErrorCode>(errorCode)) {
        case ErrorCode::kNoError: return "no error";
        case ErrorCode::kUninitialized: return "not initialised";
        case ErrorCode::kTargetNotReachable: return "target not reachable";
        case ErrorCode::kCannotStartDownload: return "cannot start the download";
        case ErrorCode::kAliasAlreadyExists: return "the alias exists already";
        case ErrorCode::kDownloadActive: return "a download is running";
        case ErrorCode::kIdDoesNotExist: return "no such id";
        case ErrorCode::kAlreadyDisplayed: return "a page is shown already";
    }
    return "unknown error";
}

STAND_IN_EXPORT const PromotionFunctions* Promotion_Functions() {
    static constexpr PromotionFunctions kFunctions{
        .initialize =
            [] {
                state.promotionInitialized = true;
                Log(LogLevel::kLogLevelInfo, "promotion initialize");
            },
        .enforce = Enforce,
    };
    return &kFunctions;
}

STAND_IN_EXPORT const AppEventTrackerFunctions* AppEventTracker_Functions() {
    static constexpr AppEventTrackerFunctions kFunctions{
        .initialize =
            [] {
                Log(LogLevel::kLogLevelInfo, "tracker initialize");
                return true;
            },
        .trackEvent =
            [](const char* name, uint32_t count, const CKeyValueParam* params) {
                Log(LogLevel::kLogLevelDebug, fmt::format("tracker event {}{}", name, stand_in::Listed(params, count)));
            },
    };
    return &kFunctions;
}
