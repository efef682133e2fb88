/*
 * Runs an HTTP server on its own thread that answers each request from the first matching rule or
 * passes it to the backend and relays the reply. Handlers run on the server's threads while the
 * test calls the public methods, so one mutex guards the rules, the hold and both request lists. A
 * passed request is noted as seen, sent on, perhaps parked until releaseAnswers(), and noted as
 * answered at the end.
 */
#include "backend_fault_proxy.h"

#include <stdexcept>

BackendFaultProxy::BackendFaultProxy(int backendPort)
    : m_backendPort(backendPort)
{
    const auto handler = [this](const httplib::Request &request, httplib::Response &response) { handle(request, response); };
    m_server.Get(".*", handler);
    m_server.Post(".*", handler);
    m_server.Put(".*", handler);
    m_server.Patch(".*", handler);
    m_server.Delete(".*", handler);
    // Binding here, before the thread starts, means the port is known and a failure can be thrown
    // to the caller.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("the fault proxy cannot listen");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // Returning only once the server loop runs means that stop() in the destructor finds a running
    // server to end.
    while (!m_server.is_running())
        std::this_thread::yield();
}

BackendFaultProxy::~BackendFaultProxy()
{
    // Has to come first: a handler still parked in answerOnceReleased() would keep the server
    // thread from ending, and join() would wait forever.
    releaseAnswers();
    m_server.stop();
    m_thread.join();
}

QString BackendFaultProxy::apiBaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

void BackendFaultProxy::fail(const std::string &method, const std::string &pathPattern, int status, std::string body)
{
    std::lock_guard lock(m_mutex);
    // The anchored pattern has to match the whole path, so "/api/profiles" leaves
    // "/api/profiles/7" alone. Rules are tried in the order added: a second one for the same
    // requests has no effect until heal() clears the first.
    m_rules.push_back({method, QRegularExpression(QRegularExpression::anchoredPattern(QString::fromStdString(pathPattern))), status, std::move(body)});
}

void BackendFaultProxy::heal()
{
    std::lock_guard lock(m_mutex);
    // Held answers are not touched; they need releaseAnswers().
    m_rules.clear();
}

void BackendFaultProxy::holdAnswers(const std::string &method, const std::string &pathPattern, int count)
{
    std::lock_guard lock(m_mutex);
    // There is one hold at a time, and a new one replaces it. Answers already parked under the old
    // one stay parked, as they wait for m_hold to be empty.
    m_hold = Rule{method, QRegularExpression(QRegularExpression::anchoredPattern(QString::fromStdString(pathPattern))), 0, {}};
    m_holdsLeft = count;
}

void BackendFaultProxy::releaseAnswers()
{
    {
        std::lock_guard lock(m_mutex);
        m_hold.reset();
    }
    m_released.notify_all();
}

int BackendFaultProxy::heldAnswers() const
{
    std::lock_guard lock(m_mutex);
    return m_held;
}

bool BackendFaultProxy::Rule::matches(const httplib::Request &request) const
{
    return method == request.method && path.match(QString::fromStdString(request.path)).hasMatch();
}

// Takes no lock itself; the callers hold the mutex, since the lists they pass grow on the server's
// threads.
int BackendFaultProxy::matching(const std::vector<std::pair<std::string, std::string>> &requests, const std::string &method,
                                const std::string &pathPattern)
{
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromStdString(pathPattern)));
    int total = 0;
    for (const auto &[seenMethod, path] : requests)
        total += seenMethod == method && pattern.match(QString::fromStdString(path)).hasMatch();
    return total;
}

int BackendFaultProxy::count(const std::string &method, const std::string &pathPattern) const
{
    std::lock_guard lock(m_mutex);
    return matching(m_seen, method, pathPattern);
}

int BackendFaultProxy::answered(const std::string &method, const std::string &pathPattern) const
{
    std::lock_guard lock(m_mutex);
    return matching(m_answered, method, pathPattern);
}

void BackendFaultProxy::handle(const httplib::Request &request, httplib::Response &response)
{
    // Runs without the mutex, which answer() takes itself. While an answer is held, its request
    // shows in count() but not yet in answered().
    answer(request, response);
    std::lock_guard lock(m_mutex);
    m_answered.emplace_back(request.method, request.path);
}

void BackendFaultProxy::answer(const httplib::Request &request, httplib::Response &response)
{
    {
        // The lock ends before the backend is called, so a slow request blocks neither other
        // handlers nor the test.
        std::lock_guard lock(m_mutex);
        m_seen.emplace_back(request.method, request.path);
        for (const Rule &rule : m_rules) {
            if (rule.matches(request)) {
                response.status = rule.status;
                response.set_content(rule.body, "application/json");
                // A request answered by a rule never reaches the backend, and holdAnswers() does
                // not delay it.
                return;
            }
        }
    }
    httplib::Client backend("127.0.0.1", m_backendPort);
    httplib::Headers headers;
    for (const auto &[name, value] : request.headers) {
        // Host and Content-Length belong to the new connection, whose client sets its own.
        // Accept-Encoding is dropped because the relayed answer carries no Content-Encoding to
        // label a compressed body.
        if (name != "Host" && name != "Content-Length" && name != "Accept-Encoding")
            headers.emplace(name, value);
    }
    std::string target = request.path;
    // The path comes without its query, and the parameters come decoded, so they are encoded
    // again: a value "a&b" has to travel as "a%26b" or it would split in two.
    if (!request.params.empty()) {
        target += '?';
        bool first = true;
        for (const auto &[key, value] : request.params) {
            target += (first ? "" : "&") + httplib::detail::encode_query_param(key) + '=' + httplib::detail::encode_query_param(value);
            first = false;
        }
    }
    const std::string contentType = request.get_header_value("Content-Type");
    const auto send = [&]() -> httplib::Result {
        if (request.method == "GET")
            return backend.Get(target.c_str(), headers);
        if (request.method == "DELETE")
            return backend.Delete(target.c_str(), headers);
        if (request.method == "PUT")
            return backend.Put(target.c_str(), headers, request.body, contentType.c_str());
        if (request.method == "PATCH")
            return backend.Patch(target.c_str(), headers, request.body, contentType.c_str());
        return backend.Post(target.c_str(), headers, request.body, contentType.c_str());
    };
    const httplib::Result result = send();
    // Waiting after the send means the backend has already acted on the request. A failed send is
    // held too, before it becomes a 502.
    answerOnceReleased(request);
    if (!result) {
        response.status = 502;
        return;
    }
    response.status = result->status;
    response.set_content(result->body, result->get_header_value("Content-Type").c_str());
}

void BackendFaultProxy::answerOnceReleased(const httplib::Request &request)
{
    std::unique_lock lock(m_mutex);
    if (!m_hold || !m_hold->matches(request) || m_holdsLeft <= 0)
        return;
    // With a count of 1, the first matching request brings this to 0 and the second returns above
    // without waiting.
    --m_holdsLeft;
    ++m_held;
    // The wait gives up the mutex, so the test can read heldAnswers() and release. The predicate
    // guards against spurious wake-ups.
    m_released.wait(lock, [this] { return !m_hold; });
    --m_held;
}
