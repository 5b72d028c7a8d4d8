/*
 * Answers questions about a Linux desktop from the environment, the account database, the locale
 * and the network interfaces, and hands addresses to xdg-open. The functions keep no state between
 * calls, so an answer follows the system as it is at that moment.
 */
#include "engine/platform/desktop.h"

#include <cstdlib>
#include <string_view>
#include <thread>

#include <ifaddrs.h>
#include <langinfo.h>
#include <locale.h>
#include <net/if.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::Desktop {
namespace {

/// The kernel names mobile broadband interfaces "wwan0", "wwp0s20" and so on.
constexpr std::string_view kMobileInterfacePrefix = "ww";

std::string Environment(const char* name) {
    // An unset variable and an empty one both come back as "", so callers need a single test.
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool LeadsOutside(const ifaddrs& interface) {
    // An interface may be listed without an address; AF_UNSPEC then fails the family test below
    // instead of a null pointer being read.
    const int family = interface.ifa_addr ? interface.ifa_addr->sa_family : AF_UNSPEC;
    return (family == AF_INET || family == AF_INET6) && (interface.ifa_flags & IFF_RUNNING) &&
           !(interface.ifa_flags & IFF_LOOPBACK);
}

}  // namespace

std::filesystem::path DataHome() {
    const std::filesystem::path configured = Environment("XDG_DATA_HOME");
    // A relative value would depend on the working folder, so it counts as unset.
    if (configured.is_absolute()) return configured;
    std::filesystem::path home = Environment("HOME");
    // Without HOME the saves would land under whatever folder the game was started from.
    if (!home.is_absolute()) {
        const passwd* account = getpwuid(getuid());
        home = account && account->pw_dir ? account->pw_dir : "";
    }
    if (!home.is_absolute()) home = std::filesystem::temp_directory_path();
    return home / ".local" / "share";
}

std::string MessagesLocale() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable that isn't empty wins: with only LANG=de_DE.UTF-8 set, the first
        // three are passed over.
        if (std::string locale = Environment(variable); !locale.empty()) return locale;
    }
    return {};
}

std::string DecimalSeparator() {
    // A separate locale object reads the user's settings and leaves the process's own locale, and
    // so its number formatting, unchanged.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!locale) return ".";
    // The text belongs to the locale object, so it is copied before that is freed.
    std::string separator = nl_langinfo_l(RADIXCHAR, locale);
    freelocale(locale);
    return separator;
}

NetworkReachability DetectReachability() {
    using enum NetworkReachability;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NotReachable;

    NetworkReachability best = NotReachable;
    // The first interface that isn't mobile settles the answer: wwan0 followed by eth0 gives the
    // local network, wwan0 alone the carrier.
    for (const ifaddrs* each = interfaces; each && best != ReachableViaLocalAreaNetwork; each = each->ifa_next) {
        if (!LeadsOutside(*each)) continue;
        const bool mobile = std::string_view(each->ifa_name).starts_with(kMobileInterfacePrefix);
        best = mobile ? ReachableViaCarrierDataNetwork : ReachableViaLocalAreaNetwork;
    }
    freeifaddrs(interfaces);
    return best;
}

bool Launch(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Success means that the program was started, not that it opened the address.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;

    // The child may live as long as the browser does, and has to be collected when it ends.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace engine::Desktop
