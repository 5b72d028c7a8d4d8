#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Json;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// What the device and its user's session offer. The setters serve hosts and tests and last until the engine stops.
namespace Platform {

/// Where saves and logs live: "cloudberry-junction" under $XDG_DATA_HOME. Created when first asked for.
const std::filesystem::path& PersistentDataFolder();
/// Call before the store is first used.
void SetPersistentDataFolder(std::filesystem::path folder);

/// Makes this process the only one of the application that uses the persistent data folder, until it ends. False
/// when another one holds it; true also where the folder cannot be written, as nothing can be saved there then.
bool ClaimDataFolder();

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

/// Something to tell the player. An application with tables of texts words it from `titleId` and `textId`, with the
/// values of `markers` filled in; elsewhere `title` and `message` serve as they stand.
struct Alert {
    std::string title;
    std::string message;
    std::string titleId = {};
    std::string textId = {};
    std::vector<std::pair<std::string, std::string>> markers = {};
    /// The application ends once the player has read it.
    bool endsApplication = false;
};
using AlertPresenter = std::function<void(const Alert& alert)>;

/// Logs the alert and hands it to the presenter.
void ShowAlert(const Alert& alert);
inline void ShowAlert(const std::string& title, const std::string& message) { ShowAlert(Alert{title, message}); }
/// The host supplies a dialog of the system's own, which works before any scene is loaded; the application may put
/// its own in front. Without one an alert is only logged.
void SetAlertPresenter(AlertPresenter presenter);
const AlertPresenter& CurrentAlertPresenter();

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
