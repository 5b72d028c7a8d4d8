#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/platform.h"

/// What Platform asks of a Linux desktop.
namespace engine::Desktop {

/// $XDG_DATA_HOME, or its default under the home folder: $HOME, else the account's own, else the temporary folder.
std::filesystem::path DataHome();
/// The locale of the user's messages, such as "pt_BR.UTF-8".
std::string MessagesLocale();
/// What the user's locale writes before a number's decimals.
std::string DecimalSeparator();
/// Judges by the network interfaces that are up; nothing is sent.
NetworkReachability DetectReachability();
/// Starts the user's handler for the address, with no shell in between, and does not wait for it.
bool Launch(const std::string& url);

}  // namespace engine::Desktop
