/*
 * Runs an httplib server on a thread of its own and answers from a table keyed by method and path.
 * A catch-all pattern per method sends requests to dispatch(), which records them and looks up the
 * handler, so routes can change while the server listens. One mutex guards the table and the
 * record, which the test's thread and the server's threads share.
 */
#include "fake_http_server.h"

#include "test_tls_identity.h"

#include <stdexcept>

FakeHttpServer::FakeHttpServer(const TestTlsIdentity *tls)
    : m_server(tls ? std::make_unique<httplib::SSLServer>(tls->certificate(), tls->key())
                   : std::make_unique<httplib::Server>())
    , m_scheme(tls ? QStringLiteral("https") : QStringLiteral("http"))
{
    const auto dispatcher = [this](const httplib::Request &request, httplib::Response &response) {
        dispatch(request, response);
    };
    m_server->Get(".*", dispatcher);
    m_server->Post(".*", dispatcher);
    m_server->Put(".*", dispatcher);
    m_server->Patch(".*", dispatcher);
    m_server->Delete(".*", dispatcher);
    m_server->Options(".*", dispatcher);
    // Without this a stop waits for idle keep-alive connections to time out.
    m_server->set_keep_alive_max_count(1);
    // Bound before the thread starts, so the port that the system picked is known to url() by the
    // time the constructor returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("cannot bind the fake HTTP server");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeHttpServer::~FakeHttpServer()
{
    m_server->stop();
    // The thread uses the server and, through dispatch(), the routes and the mutex: it must end
    // before they are destroyed.
    m_thread.join();
}

QUrl FakeHttpServer::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(m_scheme).arg(m_port).arg(pathAndQuery));
}

void FakeHttpServer::on(const std::string &method, const std::string &path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_routes[{method, path}] = std::move(handler);
}

void FakeHttpServer::respond(const std::string &method, const std::string &path, int status, std::string body,
                             std::string contentType, httplib::Headers headers)
{
    // Captures by copy, as the handler outlives this call and may run many times.
    on(method, path, [=](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        for (const auto &[name, value] : headers)
            response.set_header(name, value);
        response.set_content(body, contentType);
    });
}

void FakeHttpServer::respondAfter(std::chrono::milliseconds delay, const std::string &method, const std::string &path,
                                  int status, std::string body, std::string contentType)
{
    on(method, path, [=](const httplib::Request &, httplib::Response &response) {
        // Sleeps on the server thread that handles this request; dispatch() has released the mutex
        // by then, so the test can still read the record.
        std::this_thread::sleep_for(delay);
        response.status = status;
        response.set_content(body, contentType);
    });
}

std::vector<RecordedRequest> FakeHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> FakeHttpServer::requestsTo(const std::string &path) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RecordedRequest> matching;
    for (const RecordedRequest &request : m_requests)
        if (request.path == path)
            matching.push_back(request);
    return matching;
}

void FakeHttpServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void FakeHttpServer::dispatch(const httplib::Request &request, httplib::Response &response)
{
    // Copied out under the lock and called after its release: a slow handler does not block
    // requests() or the recording of other requests, and a handler may itself call on(), which
    // takes the same non-recursive mutex.
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({request.method, request.path, request.body, request.headers, request.params});
        const auto it = m_routes.find({request.method, request.path});
        if (it != m_routes.end())
            handler = it->second;
    }
    if (handler) {
        handler(request, response);
    } else {
        response.status = 404;
        response.set_content("not found", "text/plain");
    }
}
