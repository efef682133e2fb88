#pragma once

// A server on 127.0.0.1 that answers every connection with the same scripted bytes, then closes it, for
// tests that need the exact bytes of an answer on the wire: a body cut at a chosen byte, a chunked body
// without its last chunk.
#include <QUrl>

#include <atomic>
#include <string>
#include <thread>

// An HTTP/1.1 answer of status 200 with `headers` (each ending in "\r\n") and `body`.
std::string scriptedAnswer(const std::string &headers, const std::string &body);
// `body` in chunks of `piece` bytes, with the last, empty chunk when `terminated`.
std::string chunkedBody(const std::string &body, size_t piece, bool terminated);

class ScriptedSocketServer {
public:
    explicit ScriptedSocketServer(std::string answer);
    ~ScriptedSocketServer();
    ScriptedSocketServer(const ScriptedSocketServer &) = delete;
    ScriptedSocketServer &operator=(const ScriptedSocketServer &) = delete;

    QUrl url(const QString &path = QStringLiteral("/")) const;

private:
    void serve();

    std::string m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
