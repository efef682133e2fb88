#pragma once

// A real HTTP server on 127.0.0.1 with scripted answers, for clients under test. Routes can be added
// or replaced at any time; every request is recorded. Given a TLS identity it speaks HTTPS.
#include <httplib.h>

#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    httplib::Params params;

    std::string header(const std::string &name) const
    {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    bool hasHeader(const std::string &name) const { return headers.count(name) > 0; }
};

class TestTlsIdentity;

class FakeHttpServer {
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    explicit FakeHttpServer(const TestTlsIdentity *tls = nullptr);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer &) = delete;
    FakeHttpServer &operator=(const FakeHttpServer &) = delete;

    int port() const { return m_port; }
    QUrl url(const QString &pathAndQuery = QStringLiteral("/")) const;

    // `method` is "GET", "POST", ...; `path` is matched exactly (without the query).
    void on(const std::string &method, const std::string &path, Handler handler);
    void respond(const std::string &method, const std::string &path, int status, std::string body,
                 std::string contentType = "application/json", httplib::Headers headers = {});
    // Answers after a pause, to test time-outs and slow providers.
    void respondAfter(std::chrono::milliseconds delay, const std::string &method, const std::string &path,
                      int status, std::string body, std::string contentType = "application/json");

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string &path) const;
    void clearRequests();

private:
    void dispatch(const httplib::Request &request, httplib::Response &response);

    std::unique_ptr<httplib::Server> m_server;
    QString m_scheme;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, Handler> m_routes;
    std::vector<RecordedRequest> m_requests;
};
