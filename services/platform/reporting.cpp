/*
 * Plays the attribution, crash reporting and review services: calls go to the log and outcomes
 * come from the script. Listeners are answered through Script::Later, after the call that asked
 * has returned. Review steps are coroutines that leave their error code in a shared integer.
 */
#include "services/platform/reporting.h"

namespace services {

void Attribution::Start(const std::string& /*developerKey*/, const Listener& listener) {
    Script::Record("attribution start");
    // At most one listener is answered, and a text that matches none of the four leaves the game
    // without an answer.
    const std::string answer = Script::Text("attribution.answer", "conversion");
    if (answer == "conversion") Script::Later(listener.onConversionDataSuccess);
    if (answer == "conversionFailed") Script::Later(listener.onConversionDataFail);
    if (answer == "appOpen") Script::Later(listener.onAppOpenAttribution);
    if (answer == "appOpenFailed") Script::Later(listener.onAppOpenAttributionFailure);
}

void Attribution::SendEvent(const std::string& name, const Parameters& parameters) {
    Script::Record("attribution event " + name, parameters);
}

void CrashReporter::CheckDependencies(engine::Tracked* owner, Callback<DependencyStatus> then) {
    Script::Record("crash check");
    const bool available = Script::Number("crash.available", true);
    if (available) {
        engine::Runtime::FaultReported().Subscribe(
            owner, [](const std::string& fault) { Script::Record("crash uncaught " + fault); });
    }
    Script::Later(
        {owner, [then, available] { then(available ? DependencyStatus::Available : DependencyStatus::Unavailable); }});
}

void CrashReporter::Log(const std::string& message) { Script::Record("crash log " + message); }
void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    Script::Record("crash key", {{key, value}});
}
void CrashReporter::SetUserId(const std::string& id) { Script::Record("crash user " + id); }
void CrashReporter::LogException(const std::exception& exception) {
    Script::Record(std::string("crash caught ") + exception.what());
}

// Both arguments are held by value, as the coroutine outlives the call. The step names its answer:
// "launch" reads "review.launchError".
Routine ReviewClient::Step(std::string step, std::shared_ptr<int> error) {
    Script::Record("review " + step);
    // Two frames pass before the code is written, so callers must wait for the routine before
    // reading it.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    *error = Script::Number("review." + step + "Error", 0);
}

}  // namespace services
