/*
 * Wraps one engine request whose shared state lives until both this object and any waiting routine
 * have let go of it. Online reads are polled directly, offline ones through a routine.
 */
#include "data/download/custom_web_request.h"

#include "engine/platform/web_request.h"

#include "core/m.h"
#include "core/main_manager.h"

struct CustomWebRequest::Read {
    Read(const std::string& path, bool online) : request(path), online(online) {}

    // Taking the pointer by value keeps the read alive if Dispose or another Load drops it
    // meanwhile.
    static Routine LoadOffline(std::shared_ptr<Read> read) {
        // Waits before testing, so an offline read takes at least one frame.
        do {
            co_await engine::NextFrame();
        } while (!read->request.IsDone());
        read->isLocalReadDone = true;
    }

    engine::WebRequest request;
    bool online;
    bool isLocalReadDone = false;
};

CustomWebRequest& CustomWebRequest::Load(const std::string& path, bool online) {
    _read = std::make_shared<Read>(path, online);
    if (!online) M::MM()->StartRoutine(Read::LoadOffline(_read));
    return *this;
}

bool CustomWebRequest::isDone() const {
    return !_read || (_read->online ? _read->request.IsDone() : _read->isLocalReadDone);
}
std::string CustomWebRequest::getData() const { return _read ? _read->request.Text() : std::string(); }
float CustomWebRequest::GetProgress() const { return _read ? _read->request.Progress() : 1; }
