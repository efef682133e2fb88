#include "server/server_limits.h"

#include "server/api_error.h"
#include "server/json_answer.h"

#include <sys/socket.h>

namespace {

constexpr int kPayloadTooLarge = 413;

} // namespace

void ServerLimits::apply(httplib::Server &server)
{
    server.set_payload_max_length(kMaxPayloadBytes);
    server.set_read_timeout(kReadTimeoutSeconds);
    server.set_write_timeout(kWriteTimeoutSeconds);
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // The library's own options share the port with any other listener (SO_REUSEPORT), so a second
    // backend would split the player's requests with the first. Only a port left in TIME_WAIT is
    // taken again: a port another server listens on makes the bind fail.
    server.set_socket_options([this](socket_t socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        m_listener = socket;
    });
    // The library answers an oversized body itself, without a body; clients read the backend's form.
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        if (response.status == kPayloadTooLarge)
            JsonAnswer::writeError(response, ApiError(kPayloadTooLarge, JsonAnswer::reasonPhrase(kPayloadTooLarge)));
    });
}

bool ServerLimits::widenBacklog() const
{
    return m_listener != INVALID_SOCKET && ::listen(m_listener, kBacklog) == 0;
}
