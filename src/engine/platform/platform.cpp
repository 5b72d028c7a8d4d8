/*
 * Keeps one Device, reached through TheDevice(), and answers questions about folders, network,
 * language and alerts from it. Its member defaults come first, the constructor lays platform.json
 * over them, and the setters later overwrite single fields. Time service, reachability and phone
 * are copied out of the settings once, so SetSettings does not change them, whereas version and
 * store page are looked up on each call. A different data folder has to be set before
 * ClaimDataFolder, which locks the one in force at that moment.
 */
#include "engine/platform/platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/platform/desktop.h"

namespace engine::Platform {
namespace {

constexpr const char* kSettingsFile = "platform.json";
constexpr const char* kDataFolderName = "cloudberry-junction";
constexpr double kSecondsBetweenDetections = 1;

/// Nothing stands for "detect".
std::optional<NetworkReachability> ReadReachability(const Json& setting) {
    const std::string& mode = setting.AsString();
    if (mode == "always") return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (mode == "never") return NetworkReachability::NotReachable;
    if (mode != "detect") setting.Fail(R"(reachability must be "always", "detect" or "never")");
    return std::nullopt;
}

struct Device {
    // A ContentError is reported and not passed on, so the program starts with what was read up to
    // then. If one comes from "reachability", timeService is already set, while fixedReachability
    // and isPhone keep their defaults.
    Device() {
        try {
            ReadSettings();
        } catch (const ContentError& error) {
            Faults::Report(error.In(kSettingsFile));
        }
    }

    ~Device() {
        if (folderLock >= 0) close(folderLock);
    }
    Device(const Device&) = delete;

    void ReadSettings() {
        settings = Files::ReadJson(kSettingsFile).value_or(Json::Object());
        settings.AllowOnly({"timeService", "reachability", "version", "storePage", "phone", "services"});
        if (const Json* address = settings.Find("timeService")) timeService = address->AsString();
        if (const Json* mode = settings.Find("reachability")) fixedReachability = ReadReachability(*mode);
        if (const Json* phone = settings.Find("phone")) isPhone = phone->AsBool();
    }

    Json settings = Json::Object();
    std::filesystem::path dataFolder = Desktop::DataHome() / kDataFolderName;
    std::string timeService;
    std::string language = LanguageOfLocale(Desktop::MessagesLocale());
    std::string decimalSeparator = Desktop::DecimalSeparator();
    bool isPhone = false;

    // A value here wins over detection. The default stays when the settings leave reachability
    // out, so detection needs an explicit "detect", which empties this.
    std::optional<NetworkReachability> fixedReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    NetworkReachability detectedReachability = NetworkReachability::NotReachable;
    double nextDetection = 0;

    /// Open for as long as this process holds the data folder.
    int folderLock = -1;

    std::function<void(const std::string&)> urlOpener;
    AlertPresenter alertPresenter;
};

Device& TheDevice() { return Service<Device>(); }

/// The desktop's opener would just as well run a local file, or take the text for an option.
bool IsSafeToOpen(const std::string& url) {
    const std::string lower = ToLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

std::string TextSetting(std::string_view key) {
    const Json* value = Settings().Find(key);
    return value && value->IsString() ? value->AsString() : "";
}

}  // namespace

const std::filesystem::path& PersistentDataFolder() {
    std::error_code leftToTheWriter;
    std::filesystem::create_directories(TheDevice().dataFolder, leftToTheWriter);
    return TheDevice().dataFolder;
}

void SetPersistentDataFolder(std::filesystem::path folder) { TheDevice().dataFolder = std::move(folder); }

bool ClaimDataFolder() {
    Device& device = TheDevice();
    // A second claim must not open the file again: flock treats each open as a separate holder, so
    // the process would be refused by its own lock.
    if (device.folderLock >= 0) return true;
    // The system drops the lock when the process ends in any way, so a crashed copy never blocks the next one.
    const int file = open((PersistentDataFolder() / "running.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return true;
    // LOCK_NB answers at once instead of waiting for the other process. O_CLOEXEC above keeps
    // programs started from here from inheriting the descriptor, and the lock with it.
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        close(file);
        return false;
    }
    device.folderLock = file;
    return true;
}

const Json& Settings() { return TheDevice().settings; }
void SetSettings(Json settings) { TheDevice().settings = std::move(settings); }

const std::string& TimeServiceAddress() { return TheDevice().timeService; }
void SetTimeServiceAddress(std::string address) { TheDevice().timeService = std::move(address); }

NetworkReachability Reachability() {
    Device& device = TheDevice();
    if (device.fixedReachability) return *device.fixedReachability;
    // A detection at 10.0 sets the next one to 11.0, so a call at 10.5 gets the stored answer.
    if (Time::RealNow() >= device.nextDetection) {
        device.detectedReachability = Desktop::DetectReachability();
        device.nextDetection = Time::RealNow() + kSecondsBetweenDetections;
    }
    return device.detectedReachability;
}

void SetReachability(NetworkReachability reachability) { TheDevice().fixedReachability = reachability; }

bool OpenUrl(const std::string& url) {
    const auto& opener = TheDevice().urlOpener;
    // The scheme test comes first, so a refused address reaches neither the opener nor Launch.
    // With an opener set, || stops before Launch and the opener runs below.
    const bool opened = IsSafeToOpen(url) && (opener || Desktop::Launch(url));
    if (!opened) Log::Warning("Cannot open \"" + url + "\"");
    if (opened && opener) opener(url);
    return opened;
}

bool OpenStorePage(const std::string& applicationId) { return OpenUrl(TextSetting("storePage") + applicationId); }

std::string ApplicationVersion() { return TextSetting("version"); }

void SetUrlOpener(std::function<void(const std::string&)> opener) { TheDevice().urlOpener = std::move(opener); }

void ShowAlert(const Alert& alert) {
    Log::Warning(alert.title + ": " + alert.message);
    if (const AlertPresenter& present = TheDevice().alertPresenter) present(alert);
}

void SetAlertPresenter(AlertPresenter presenter) { TheDevice().alertPresenter = std::move(presenter); }

const AlertPresenter& CurrentAlertPresenter() { return TheDevice().alertPresenter; }

std::string SystemLanguage() { return TheDevice().language; }
void SetSystemLanguage(std::string code) { TheDevice().language = std::move(code); }

std::string WithLocalDecimalSeparator(std::string_view numbers) {
    // Every point is replaced, so the text should hold numbers only: with a comma as separator
    // "1.5" becomes "1,5", but a full stop would turn into a comma too.
    return ReplaceAll(numbers, ".", TheDevice().decimalSeparator);
}
void SetDecimalSeparator(std::string separator) { TheDevice().decimalSeparator = std::move(separator); }

std::string LanguageOfLocale(std::string_view locale) {
    // A list such as "pl:en" counts by its first entry. "zh_TW.UTF-8" splits into zh, tw, utf and
    // 8, and the second part picks zh-Hant; "zh_CN" and a bare "zh" give zh-Hans.
    const std::vector<std::string> parts = SplitNonEmpty(ToLower(locale.substr(0, locale.find(':'))), "_-.@");
    if (parts.empty() || parts[0] == "c" || parts[0] == "posix") return "en";
    if (parts[0] != "zh") return parts[0];

    constexpr std::array kTraditionalScript{"hant", "tw", "hk", "mo"};
    return parts.size() > 1 && Contains(kTraditionalScript, parts[1]) ? "zh-Hant" : "zh-Hans";
}

bool IsPhone() { return TheDevice().isPhone; }
void SetIsPhone(bool isPhone) { TheDevice().isPhone = isPhone; }

}  // namespace engine::Platform
