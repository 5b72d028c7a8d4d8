#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace lssdk {

/// One of the publisher's shared libraries, loaded from beside the program. A missing one is logged; its functions
/// then do nothing and answer zero. Destroying it waits for its last callback, so declare it after what those use.
class NativeLibrary {
public:
    explicit NativeLibrary(const std::string& name);
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;

    template <class Function>
    Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(FindSymbol(name));
    }
    /// A copy of the table that the export of that name points to.
    template <class Table>
    Table Functions(const char* name) const {
        const auto get = Find<const Table*()>(name);
        return get ? *get() : Table{};
    }

private:
    void* FindSymbol(const char* name) const;

    void* _handle = nullptr;
};

template <class Result, class... Parameters, class... Arguments>
Result CallNative(Result (*function)(Parameters...), Arguments... arguments) {
    return function ? function(arguments...) : Result();
}

/// A callback that waits for the native side, which may answer on any thread and is given this as its opaque value.
template <class Signature>
class KeptCallback {
public:
    void Keep(std::function<Signature> callback) {
        const std::scoped_lock lock(_mutex);
        _callback = std::move(callback);
    }
    std::function<Signature> Get() const {
        const std::scoped_lock lock(_mutex);
        return _callback;
    }

    /// Calls it, at most once.
    template <class... Arguments>
    static void FireOnce(void* opaque, Arguments... arguments) {
        auto& kept = *static_cast<KeptCallback*>(opaque);
        std::unique_lock lock(kept._mutex);
        const std::function<Signature> callback = std::exchange(kept._callback, nullptr);
        lock.unlock();
        if (callback) callback(arguments...);
    }

private:
    mutable std::mutex _mutex;
    std::function<Signature> _callback;
};

}  // namespace lssdk
