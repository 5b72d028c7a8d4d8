/*
 * Links a library to the game's host and runs its delayed callbacks in order on one thread. The
 * host's table is copied on attaching, which must come before any other call. The worker starts
 * with the first job and ends on the next attach or detach.
 */
#include "services/libraries/stand_in.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace stand_in {
namespace {

/// Finishes its work before it ends.
class Worker {
public:
    void Add(std::function<void()> work) {
        const std::scoped_lock lock(_mutex);
        _queue.push_back(std::move(work));
        _changed.notify_one();
    }

private:
    void Run(const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        // After a stop request the wait still returns true while work is queued, so the queue is
        // emptied first.
        while (_changed.wait(lock, stop, [this] { return !_queue.empty(); })) {
            const std::function<void()> work = std::move(_queue.front());
            _queue.pop_front();
            // Unlocked, so that the work may add more.
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::deque<std::function<void()>> _queue;
    // Declared last, so it starts after the other members exist and joins before they go.
    std::jthread _thread{[this](const std::stop_token& stop) { Run(stop); }};
};

lssdk::StandInHost host;
std::optional<Worker> worker;

}  // namespace

const lssdk::StandInHost& Host() { return host; }
void Record(const std::string& line) { host.record(line.c_str()); }

std::string Listed(const lssdk::CKeyValueParam* params, uint32_t count) {
    std::string text;
    for (uint32_t i = 0; i < count; ++i) text.append(" ").append(params[i].key).append("=").append(params[i].value);
    return text;
}

void Later(std::function<void()> work) {
    if (!worker) worker.emplace();
    worker->Add(std::move(work));
}

STAND_IN_EXPORT void StandIn_attach(const lssdk::StandInHost* newHost) {
    worker.reset();
    Reset();
    host = newHost ? *newHost : lssdk::StandInHost{};
}

}  // namespace stand_in
