#pragma once

#include <thread>

#include "engine/engine.h"

/// The bridge to the phone's own classes.
namespace services::Android {

bool Call(const std::string& className, const std::string& method, const std::vector<std::string>& arguments = {});

/// The intent that starts a package, or nothing when it is not installed. This and the next throw when they fail.
std::optional<std::string> GetLaunchIntent(const std::string& package);
void StartActivity(const std::string& intent, int flags);

struct Alert {
    std::string title, message, yes, no;
    bool cancelable = true;
};

/// The answer comes on the thread that is returned.
[[nodiscard]] std::jthread ShowAlert(const Alert& alert, std::function<void(bool yes)> onAnswer);

}  // namespace services::Android
