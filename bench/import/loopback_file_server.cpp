/*
 * Answers GET requests for one path out of a body held in memory, in pieces of at most 64 KiB. The
 * constructor registers the handler, binds a port, starts the listening thread and returns once
 * the server runs, so url() can be used at once. The handlers read the members through this
 * without a lock, so the body must not change while the server runs.
 */
#include "loopback_file_server.h"

#include <httplib.h>

#include <stdexcept>

namespace {
constexpr size_t kPiece = 64 * 1024;
} // namespace

LoopbackFileServer::LoopbackFileServer(QByteArray body, QString path, QString contentType, Framing framing)
    : m_body(std::move(body))
    , m_path(std::move(path))
    , m_server(std::make_unique<httplib::Server>())
{
    // Served straight from the one copy of the file, so that the provider's side adds no memory to what
    // the import is measured with.
    m_server->Get(m_path.toStdString(), [this, framing, type = contentType.toStdString()](const httplib::Request &,
                                                                                           httplib::Response &response) {
        if (framing == Framing::chunked) {
            response.set_chunked_content_provider(type, [this](size_t offset, httplib::DataSink &sink) {
                // Without a declared length, done() is what ends the body; an empty one ends on
                // the first call.
                if (offset >= size_t(m_body.size())) {
                    sink.done();
                    return true;
                }
                return sink.write(m_body.constData() + offset, std::min<size_t>(size_t(m_body.size()) - offset, kPiece));
            });
            return;
        }
        response.set_content_provider(size_t(m_body.size()), type, [this](size_t offset, size_t length, httplib::DataSink &sink) {
            return sink.write(m_body.constData() + offset, std::min<size_t>(length, kPiece));
        });
    });
    m_server->set_keep_alive_max_count(1);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    // Thrown before the thread starts, so unwinding meets no joinable thread.
    if (m_port <= 0)
        throw std::runtime_error("cannot bind the loopback server");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackFileServer::~LoopbackFileServer()
{
    // Ends the listening loop, without which join() would wait forever.
    m_server->stop();
    m_thread.join();
}

QString LoopbackFileServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(m_path);
}
