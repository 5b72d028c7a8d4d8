#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

/// A web server on this machine that gives every request the same answer.
class LoopbackServer {
public:
    explicit LoopbackServer(const std::string& body = {}, int status = 200);
    ~LoopbackServer();

    std::string Address() const;
    void Answer(const std::string& body, int status = 200);
    /// While held, requests are accepted but not answered.
    void Hold(bool held) { _held = held; }
    /// An address at which nobody listens.
    static std::string RefusingAddress() { return LoopbackServer().Address(); }

private:
    void Serve();

    int _listener = -1;
    int _port = 0;
    std::mutex _responseLock;
    std::string _response;
    std::atomic<bool> _held = false;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};
