#pragma once

// A loopback server of one file with the faults downloads meet: a body cut after some bytes, a
// server that ignores ranges, answers of a failure, and a hold half-way that keeps the transfer running
// until released.
#include "fake_http_server.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <string>

class ClipServer {
public:
    static constexpr auto kPath = "/clip.mkv";
    static constexpr qsizetype kDefaultBytes = 256 * 1024;

    explicit ClipServer(qsizetype size = kDefaultBytes)
        : m_body(makeBody(size))
        , m_server()
    {
        m_server.on("GET", kPath, [this](const httplib::Request &request, httplib::Response &response) {
            serve(request, response);
        });
    }

    QUrl url() const { return m_server.url(QString::fromLatin1(kPath)); }
    // Serves the same file at `path` too.
    void alsoAt(const std::string &path)
    {
        m_server.on("GET", path, [this](const httplib::Request &request, httplib::Response &response) { serve(request, response); });
    }
    // Serves it at `path` only to requests that `accepts`; the others get 401 with a Basic challenge, as
    // a portal answers a wrong or missing login.
    void alsoAt(const std::string &path, std::function<bool(const httplib::Request &)> accepts)
    {
        m_server.on("GET", path, [this, accepts](const httplib::Request &request, httplib::Response &response) {
            if (accepts(request)) {
                serve(request, response);
                return;
            }
            response.status = 401;
            response.set_header("WWW-Authenticate", "Basic realm=\"portal\"");
        });
    }
    const QByteArray &body() const { return m_body; }
    FakeHttpServer &server() { return m_server; }

    // The next `times` answers end after `bytes` bytes of the file.
    void cutAfter(qint64 bytes, int times = 1)
    {
        m_cutAt = bytes;
        m_cuts = times;
    }
    void ignoreRanges() { m_ignoreRanges = true; }
    // The next `times` answers are `status` without the file.
    void answerNext(int status, int times = 1)
    {
        m_failureStatus = status;
        m_failures = times;
    }
    // Answers stop at the middle of the file until `release`.
    void holdHalfway() { m_held = true; }
    void release() { m_held = false; }
    // True once an answer reached the hold.
    bool reachedHold() const { return m_atHold; }

    std::vector<std::string> rangesAsked() const
    {
        std::vector<std::string> ranges;
        for (const RecordedRequest &request : m_server.requestsTo(kPath))
            ranges.push_back(request.header("Range"));
        return ranges;
    }

    ~ClipServer() { release(); }

private:
    static QByteArray makeBody(qsizetype size)
    {
        QByteArray body(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            body[i] = char((i * 31 + i / 251) & 0xff);
        return body;
    }

    void serve(const httplib::Request &request, httplib::Response &response)
    {
        if (m_failures > 0) {
            --m_failures;
            // A page that says so; a 416 refuses a range within the length it names, so it is an error
            // page, not the answer of a shorter file.
            const std::string page = "<html><body>Server error</body></html>";
            const_cast<httplib::Request &>(request).ranges.clear();
            response.status = m_failureStatus;
            if (m_failureStatus == 416)
                response.set_header("Content-Range", "bytes */" + std::to_string(m_body.size()));
            response.set_content(page, "text/html");
            return;
        }
        if (m_ignoreRanges) {
            const_cast<httplib::Request &>(request).ranges.clear();
            response.status = 200;
        }
        const bool cut = m_cuts > 0;
        if (cut)
            --m_cuts;
        const qint64 cutAt = cut ? m_cutAt.load() : -1;
        response.set_content_provider(
            size_t(m_body.size()), "video/x-matroska",
            [this, cutAt](size_t offset, size_t length, httplib::DataSink &sink) {
                const qint64 half = m_body.size() / 2;
                size_t chunk = std::min<size_t>(length, 16 * 1024);
                if (cutAt >= 0 && qint64(offset + chunk) > cutAt) {
                    if (qint64(offset) < cutAt)
                        sink.write(m_body.constData() + offset, size_t(cutAt - qint64(offset)));
                    return false;
                }
                if (m_held && qint64(offset + chunk) > half) {
                    if (qint64(offset) < half)
                        chunk = size_t(half - qint64(offset));
                    else {
                        m_atHold = true;
                        while (m_held && sink.is_writable())
                            std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        return sink.is_writable();
                    }
                }
                return sink.write(m_body.constData() + offset, chunk);
            });
    }

    QByteArray m_body;
    std::atomic<qint64> m_cutAt{-1};
    std::atomic<int> m_cuts{0};
    std::atomic<bool> m_ignoreRanges{false};
    std::atomic<int> m_failureStatus{500};
    std::atomic<int> m_failures{0};
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_atHold{false};
    // Last, so it stops before the body it serves goes.
    FakeHttpServer m_server;
};
