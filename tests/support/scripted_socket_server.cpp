/*
 * Binds a loopback listener on a port the system picks and answers each accepted connection with
 * one fixed byte string from a background thread. Two free functions build such strings: one puts
 * a status line and headers before a body, the other cuts a body into HTTP chunks, so a test can
 * combine them and pass the result to the constructor. Connections are handled one at a time, in
 * the order they are accepted.
 */
#include "scripted_socket_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Reads the request up to the blank line that ends its headers; the answer does not depend on it.
void readRequestHead(int connection)
{
    std::string head;
    char buffer[4096];
    // The whole text is searched after each read, so a blank line split between two reads is still
    // found.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t read = ::recv(connection, buffer, sizeof buffer, 0);
        if (read <= 0)
            return;
        head.append(buffer, size_t(read));
    }
}

void sendAll(int connection, const std::string &bytes)
{
    for (size_t sent = 0; sent < bytes.size();) {
        // A send may take fewer bytes than offered, so the loop goes on from the count already
        // sent. MSG_NOSIGNAL turns a client that hung up early into an error return, where SIGPIPE
        // would end the test process.
        const ssize_t written = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0)
            return;
        sent += size_t(written);
    }
}

} // namespace

std::string scriptedAnswer(const std::string &headers, const std::string &body)
{
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

std::string chunkedBody(const std::string &body, size_t piece, bool terminated)
{
    std::string out;
    char size[32];
    // A body of 10 bytes with a piece of 4 gives chunks of 4, 4 and 2, their sizes in hexadecimal.
    // The piece must be above zero, since the loop advances by it.
    for (size_t at = 0; at < body.size(); at += piece) {
        const size_t length = std::min(piece, body.size() - at);
        std::snprintf(size, sizeof size, "%zx\r\n", length);
        out += size + body.substr(at, length) + "\r\n";
    }
    return terminated ? out + "0\r\n\r\n" : out;
}

ScriptedSocketServer::ScriptedSocketServer(std::string answer)
    : m_answer(std::move(answer))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still zero, so bind picks a free one and getsockname writes it
    // back.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("cannot bind the scripted socket server");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

ScriptedSocketServer::~ScriptedSocketServer()
{
    m_stopping = true;
    // The thread polls the listener, so it has to end before the descriptor is closed; an idle one
    // sees the flag within about 20 ms.
    m_thread.join();
    ::close(m_listener);
}

QUrl ScriptedSocketServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void ScriptedSocketServer::serve()
{
    while (!m_stopping) {
        pollfd listener{m_listener, POLLIN, 0};
        if (::poll(&listener, 1, 20) <= 0)
            continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        readRequestHead(connection);
        sendAll(connection, m_answer);
        // An orderly close: the client sees the end of the stream, as after a server that stopped mid-way.
        ::shutdown(connection, SHUT_WR);
        ::close(connection);
    }
}
