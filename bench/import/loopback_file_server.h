#pragma once

// Serves one file's bytes at one path on 127.0.0.1, as a provider would, from its own thread.
#include <QByteArray>
#include <QString>

#include <memory>
#include <thread>

namespace httplib {
class Server;
}

class LoopbackFileServer {
public:
    // `sized` declares the length; `chunked` sends the body in chunks without one, as streaming
    // providers do.
    enum class Framing { sized, chunked };

    explicit LoopbackFileServer(QByteArray body, QString path = QStringLiteral("/playlist.m3u"),
                                QString contentType = QStringLiteral("audio/x-mpegurl"), Framing framing = Framing::sized);
    ~LoopbackFileServer();

    QString url() const;

private:
    QByteArray m_body;
    QString m_path;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
};
