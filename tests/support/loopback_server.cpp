/*
 * Serves one canned HTTP answer from a background thread, one connection at a time. The
 * constructor listens and stores the first answer before it starts the thread; Answer can replace
 * it later under the lock that Serve holds while sending.
 */
#include "support/loopback_server.h"

#include <array>
#include <stdexcept>

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackServer::LoopbackServer(const std::string& body, int status) : _listener(socket(AF_INET, SOCK_STREAM, 0)) {
    // The port stays 0, so the system picks a free one, which getsockname reads back below.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(_listener, generic, size) != 0 || listen(_listener, SOMAXCONN) != 0 ||
        getsockname(_listener, generic, &size) != 0) {
        throw std::runtime_error("cannot listen on the loopback interface");
    }
    _port = ntohs(address.sin_port);
    setenv("no_proxy", "127.0.0.1", 1);
    Answer(body, status);
    _thread = std::thread(&LoopbackServer::Serve, this);
}

LoopbackServer::~LoopbackServer() {
    _stopping = true;
    // Wakes an accept that is waiting, which then fails and ends Serve's loop, so that the join
    // can return.
    shutdown(_listener, SHUT_RDWR);
    _thread.join();
    close(_listener);
}

std::string LoopbackServer::Address() const { return fmt::format("http://127.0.0.1:{}/now", _port); }

void LoopbackServer::Answer(const std::string& body, int status) {
    const std::lock_guard lock(_responseLock);
    _response =
        fmt::format("HTTP/1.1 {} -\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", status, body.size(), body);
}

void LoopbackServer::Serve() {
    for (int client = -1; (client = accept(_listener, nullptr, nullptr)) >= 0; close(client)) {
        while (_held && !_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The loop's step still closes this client.
        if (_stopping) continue;
        // A client that connects and sends nothing holds the thread for five seconds at most.
        const timeval patience{.tv_sec = 5};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::array<char, 4096> request;
        recv(client, request.data(), request.size(), 0);
        const std::lock_guard lock(_responseLock);
        send(client, _response.data(), _response.size(), MSG_NOSIGNAL);
    }
}
