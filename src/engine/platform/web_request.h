#pragma once

#include <memory>
#include <string>

namespace engine {

/// One GET request, or one file read, that advances whenever it is polled and never blocks a frame.
///
///     engine::WebRequest request(address);
///     co_await engine::Until([&request] { return request.IsDone(); });
class WebRequest {
public:
    static constexpr float kDefaultTimeout = 15;

    /// Starts fetching an http(s) address; a plain path or a "file://" address is read from disk.
    explicit WebRequest(std::string address, float timeoutSeconds = kDefaultTimeout);
    /// Abandons a transfer that is still under way.
    ~WebRequest();

    /// Lets the transfer go on and tells whether it has ended, well or not.
    bool IsDone();
    /// From 0 to 1.
    float Progress() const;

    /// Whether it ended without an answer, or with an HTTP error status.
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    /// The bytes received; none after a failure.
    const std::string& Text() const { return _body; }
    const std::string& Address() const { return _address; }

private:
    class Transfer;

    void ReadFile();

    std::string _address;
    std::unique_ptr<Transfer> _transfer;
    std::string _body;
    std::string _error;
    bool _done = false;
};

}  // namespace engine
