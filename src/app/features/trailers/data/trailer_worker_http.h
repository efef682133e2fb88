#pragma once

// Blocking HTTP for the trailer extraction thread: each call runs its own event loop on that thread, is
// bounded by its time limit and ends early when the kill switch is thrown. Never used on the UI loop.
#include "features/trailers/data/trailer_kill_switch.h"

#include <QByteArray>
#include <QNetworkRequest>

#include <chrono>
#include <memory>
#include <stdexcept>

class QNetworkAccessManager;

struct TrailerHttpAnswer {
    int status = 0;
    QByteArray body;
};

class TrailerHttpTimeout : public std::runtime_error {
public:
    TrailerHttpTimeout()
        : std::runtime_error("trailer request timed out")
    {
    }
};

class TrailerHttpKilled : public std::runtime_error {
public:
    TrailerHttpKilled()
        : std::runtime_error("trailer extraction stopped")
    {
    }
};

class TrailerWorkerHttp {
public:
    explicit TrailerWorkerHttp(TrailerKillSwitch killSwitch);
    ~TrailerWorkerHttp();

    // Throws TrailerHttpTimeout, TrailerHttpKilled, or std::runtime_error for a transfer without answer.
    TrailerHttpAnswer get(QNetworkRequest request, std::chrono::milliseconds limit);
    TrailerHttpAnswer post(QNetworkRequest request, const QByteArray &body, std::chrono::milliseconds limit);
    // Only the status line and headers are awaited; the body is never read.
    int headStatusOfGet(QNetworkRequest request, std::chrono::milliseconds limit);
    bool isKilled() const { return m_killSwitch.isKilled(); }

private:
    enum class Wait { finished, headers };
    TrailerHttpAnswer send(const QByteArray &verb, QNetworkRequest request, const QByteArray &body,
                           std::chrono::milliseconds limit, Wait wait);

    TrailerKillSwitch m_killSwitch;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
