/*
 * Answers the game's calls to the phone from the script and logs each one. Without a script, calls
 * succeed, dialogs are answered yes and no package is installed. Failures are thrown only where
 * the script asks for them.
 */
#include "services/platform/android.h"

#include "services/platform/script.h"

namespace services {

bool Android::Call(const std::string& className, const std::string& method, const std::vector<std::string>& arguments) {
    Script::Record(fmt::format("android {}.{}({})", className, method, engine::Join(arguments, ", ")));
    return Script::Number("android.result", true);
}

std::optional<std::string> Android::GetLaunchIntent(const std::string& package) {
    Script::Record("android getLaunchIntent " + package);
    if (Script::Number("android.queryFails", false)) throw std::runtime_error("the package manager does not answer");
    // Whole names are compared: the script's "a.b c.d" holds "c.d" but not "c".
    if (!engine::Contains(engine::SplitNonEmpty(Script::Text("android.installed"), " "), package)) return std::nullopt;
    return "launch:" + package;
}

void Android::StartActivity(const std::string& intent, int flags) {
    Script::Record(fmt::format("android startActivity {} {:#x}", intent, flags));
    if (Script::Number("android.launchFails", false)) throw std::runtime_error("the activity does not start");
}

std::jthread Android::ShowAlert(const Alert& alert, std::function<void(bool yes)> onAnswer) {
    const std::string builder = "android/app/AlertDialog$Builder";
    Call(builder, "setTitle", {alert.title});
    Call(builder, "setMessage", {alert.message});
    Call(builder, "setCancelable", {alert.cancelable ? "true" : "false"});
    Call(builder, "setPositiveButton", {alert.yes});
    if (!alert.no.empty()) Call(builder, "setNegativeButton", {alert.no});
    Call(builder, "create");
    Call(builder, "show");
    // An alert without a no button can only be answered yes. The script is read here, before the
    // new thread starts. Destroying the returned thread waits for the answer to be handled.
    return std::jthread(std::move(onAnswer), alert.no.empty() || Script::Number("android.dialogYes", true));
}

}  // namespace services
