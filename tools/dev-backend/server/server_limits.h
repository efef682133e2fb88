#pragma once

// What keeps the development backend answering under load and bad clients, as a real server would: a
// cap on request bodies (413 in the backend's error form), read, write and idle time-outs, more
// workers than a burst of slow clients can hold, and a listen backlog that a burst of connections does
// not overflow.
#include <httplib.h>

#include <cstddef>

class ServerLimits {
public:
    // Far above what the player sends (a whole hidden-channel set of a large source).
    static constexpr std::size_t kMaxPayloadBytes = 16 * 1024 * 1024;
    static constexpr int kBacklog = 512;
    static constexpr std::size_t kWorkers = 64;
    static constexpr time_t kReadTimeoutSeconds = 5;
    static constexpr time_t kWriteTimeoutSeconds = 10;
    // Idle connections close soon, so that stopping the server never waits on a client's keep-alive.
    static constexpr time_t kKeepAliveSeconds = 1;

    // Before the server binds.
    void apply(httplib::Server &server);
    // After it bound: the library listens with a small fixed backlog; listening again widens it.
    bool widenBacklog() const;

private:
    socket_t m_listener = INVALID_SOCKET;
};
