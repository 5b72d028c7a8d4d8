/*
 * Loads a native library by name, gives it the table of host functions it may call and finds its
 * symbols. The constructor tries two folders and attaches the host; the destructor detaches it
 * before closing. A missing library leaves the handle null, so that every symbol lookup gives null
 * and the game goes on.
 */
#include "publisher/sdk/native_library.h"

#include <filesystem>

#include <dlfcn.h>

#include "publisher/service_overlay.h"
#include "services/libraries/abi.h"
#include "services/platform/script.h"

namespace lssdk {
namespace {

using Attach = void(const StandInHost*);

struct LastScriptedText {
    std::string text;
};

// Separate from LastScriptedText so that reading a kept value does not overwrite a text the
// library still holds.
struct LastKeptText {
    std::string text;
};

constexpr StandInHost kHost{
    .record = [](const char* line) { services::Script::Record(line); },
    .number = [](const char* key, int fallback) { return services::Script::Number(key, fallback); },
    .text =
        [](const char* key) {
            // The service owns the string, so the returned pointer is good only until the next
            // text call.
            return (engine::Service<LastScriptedText>().text = services::Script::Text(key)).c_str();
        },
    .realSeconds = engine::Time::RealNow,
    .showOverlay = [](const char* caption, void (*closed)()) { ServiceOverlay::Present(caption, closed); },
    .kept =
        [](const char* key) { return (engine::Service<LastKeptText>().text = services::Script::Kept(key)).c_str(); },
    .keep = [](const char* key, const char* value) { services::Script::Keep(key, value); },
};

}  // namespace

NativeLibrary::NativeLibrary(const std::string& name) {
    // The data folder lies beside the libraries in a build, and in share/cloudberry once installed.
    const std::filesystem::path data = engine::Files::DataFolder();
    // For the name lssdkads this gives liblssdkads.so, unless the script names another library.
    const std::string file = "lib" + services::Script::Text("library." + name, name) + ".so";
    for (const char* folder : {"..", "../../lib/cloudberry"}) {
        // RTLD_NOW makes unresolved functions fail here rather than at a later call. RTLD_LOCAL
        // keeps the libraries' equally named symbols apart, and RTLD_NODELETE keeps the code
        // mapped after dlclose, for threads that may still be in it.
        if (!_handle) _handle = dlopen((data / folder / file).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    }
    if (!_handle) engine::Log::Warning(fmt::format("the library {} is missing; the game goes on without it", name));
    CallNative(Find<Attach>("StandIn_attach"), &kHost);
}

NativeLibrary::~NativeLibrary() {
    CallNative(Find<Attach>("StandIn_attach"), nullptr);
    if (_handle) dlclose(_handle);
}

void* NativeLibrary::FindSymbol(const char* name) const { return _handle ? dlsym(_handle, name) : nullptr; }

}  // namespace lssdk
