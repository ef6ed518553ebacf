#pragma once

#include <httplib.h>

#include <stdexcept>
#include <thread>

/// Serves an HTTP server of the test's on the loopback, on a thread of its own, for as long as it exists. It hands
/// over only once the server runs: a stop that came before would be lost, and the thread would then serve for ever.
class Listening {
public:
    explicit Listening(httplib::Server& server)
        : port(server.set_keep_alive_max_count(1).bind_to_any_port("127.0.0.1")),
          _server(server),
          _thread([&server] { server.listen_after_bind(); })
    {
        if (port < 0)
            throw std::runtime_error("The test's HTTP server found no port of the loopback");
        while (!server.is_running())
            std::this_thread::yield();
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    ~Listening() { _server.stop(); }

    const int port;

private:
    httplib::Server& _server;
    std::jthread _thread;
};
