#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Json;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// What the device and its user's session offer. The setters serve hosts and tests and last until the engine stops.
namespace Platform {

/// Where saves and logs live: "cloudberry-junction" under $XDG_DATA_HOME. Created when first asked for.
const std::filesystem::path& PersistentDataFolder();
/// Call before the store is first used.
void SetPersistentDataFolder(std::filesystem::path folder);

/// The whole of "platform.json"; the stand-ins for outside services keep their answers in it.
const Json& Settings();
void SetSettings(Json settings);

/// The version that "platform.json" gives this application.
std::string ApplicationVersion();

/// The address that answers with the current date; empty when the device clock serves.
const std::string& TimeServiceAddress();
void SetTimeServiceAddress(std::string address);

/// Cheap enough to ask every frame.
NetworkReachability Reachability();
inline bool IsNetworkReachable() { return Reachability() != NetworkReachability::NotReachable; }
void SetReachability(NetworkReachability reachability);

/// Hands an http, https or mailto address to the user's browser. False when it is refused or nothing could start.
bool OpenUrl(const std::string& url);
/// Opens another application's page in the store that "platform.json" names.
bool OpenStorePage(const std::string& applicationId);
/// Replaces the browser.
void SetUrlOpener(std::function<void(const std::string& url)> opener);

/// Tells the player something in a dialog of the system's own, which works before any scene is loaded.
void ShowAlert(const std::string& title, const std::string& message);
/// The host supplies the dialog; without one an alert is only logged.
void SetAlertPresenter(std::function<void(const std::string& title, const std::string& message)> presenter);

/// The user's language as a code such as "en" or "pl"; Chinese is "zh-Hans" or "zh-Hant".
std::string SystemLanguage();
void SetSystemLanguage(std::string code);
/// The code for a locale name such as "pt_BR.UTF-8"; "en" when it names no language.
std::string LanguageOfLocale(std::string_view locale);

/// The text with each decimal point written as the user's locale does.
std::string WithLocalDecimalSeparator(std::string_view numbers);
void SetDecimalSeparator(std::string separator);

/// Whether this is a phone, as opposed to a tablet or a desktop.
bool IsPhone();
void SetIsPhone(bool isPhone);

}  // namespace Platform
}  // namespace engine
