#pragma once

// A loopback proxy in front of the development backend that a test can make fail: requests whose path
// matches a rule get the rule's answer (an error status, or a body the backend would never send); all
// others are passed on unchanged, and their answers can be held back for a while. Every request is
// counted by path.
#include <httplib.h>

#include <QRegularExpression>
#include <QString>

#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class BackendFaultProxy {
public:
    explicit BackendFaultProxy(int backendPort);
    ~BackendFaultProxy();
    BackendFaultProxy(const BackendFaultProxy &) = delete;
    BackendFaultProxy &operator=(const BackendFaultProxy &) = delete;

    // "http://127.0.0.1:<port>/api"
    QString apiBaseUrl() const;

    // Answers `method` requests whose path matches `pathPattern` (a regular expression over the whole
    // path) with `status` and `body` instead of passing them on.
    void fail(const std::string &method, const std::string &pathPattern, int status, std::string body = "{}");
    void heal();
    // Keeps the backend's answers to `method` requests matching `pathPattern` from their clients until
    // releaseAnswers(): what the backend said was decided before anything that happens meanwhile. With
    // `count`, only the answers to the next `count` such requests wait; later ones pass.
    void holdAnswers(const std::string &method, const std::string &pathPattern, int count = std::numeric_limits<int>::max());
    void releaseAnswers();
    // Answers held back right now.
    int heldAnswers() const;
    // How many requests of `method` reached the proxy with a path matching `pathPattern`.
    int count(const std::string &method, const std::string &pathPattern) const;
    // How many of them have had their answer sent.
    int answered(const std::string &method, const std::string &pathPattern) const;

private:
    struct Rule {
        std::string method;
        QRegularExpression path;
        int status;
        std::string body;

        bool matches(const httplib::Request &request) const;
    };
    void handle(const httplib::Request &request, httplib::Response &response);
    void answer(const httplib::Request &request, httplib::Response &response);
    static int matching(const std::vector<std::pair<std::string, std::string>> &requests, const std::string &method,
                        const std::string &pathPattern);
    void answerOnceReleased(const httplib::Request &request);

    int m_backendPort;
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<Rule> m_rules;
    std::optional<Rule> m_hold;
    int m_holdsLeft = 0;
    int m_held = 0;
    std::condition_variable m_released;
    std::vector<std::pair<std::string, std::string>> m_seen;
    std::vector<std::pair<std::string, std::string>> m_answered;
};
