#pragma once

#include "services/platform/script.h"

namespace services {

/// The attribution service, which takes named events.
namespace Attribution {

struct Listener {
    Action onConversionDataSuccess, onConversionDataFail, onAppOpenAttribution, onAppOpenAttributionFailure;
};

void Start(const std::string& developerKey, const Listener& listener);
void SendEvent(const std::string& name, const Parameters& parameters = {});

}  // namespace Attribution

namespace CrashReporter {

enum class DependencyStatus { Available, Unavailable };

/// Once it is available, it also records every fault of the engine as uncaught.
void CheckDependencies(engine::Tracked* owner, Callback<DependencyStatus> then);
void Log(const std::string& message);
void SetCustomKey(const std::string& key, const std::string& value);
void SetUserId(const std::string& id);
void LogException(const std::exception& exception);

}  // namespace CrashReporter

/// The store's in-app review, in its two steps. Each gives an error code, 0 for none.
class ReviewClient {
public:
    static Routine RequestReviewFlow(std::shared_ptr<int> error) { return Step("request", std::move(error)); }
    static Routine LaunchReviewFlow(std::shared_ptr<int> error) { return Step("launch", std::move(error)); }

private:
    static Routine Step(std::string step, std::shared_ptr<int> error);
};

}  // namespace services
