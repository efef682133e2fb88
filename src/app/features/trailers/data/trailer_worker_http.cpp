/*
 * Turns Qt's asynchronous network calls into blocking ones. The public calls all go through
 * send(), which runs a local event loop until the reply is ready, the time limit passes or the
 * kill switch is seen, and then sorts the result into an answer or one of the exceptions. The kill
 * switch is shared with the thread that throws it; the network manager belongs to this object and
 * keeps its state between requests.
 */
#include "features/trailers/data/trailer_worker_http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

// How often the thread looks at the kill switch while a transfer runs.
constexpr std::chrono::milliseconds kKillPollInterval{10};

} // namespace

TrailerWorkerHttp::TrailerWorkerHttp(TrailerKillSwitch killSwitch)
    : m_killSwitch(std::move(killSwitch))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
}

TrailerWorkerHttp::~TrailerWorkerHttp() = default;

TrailerHttpAnswer TrailerWorkerHttp::get(QNetworkRequest request, std::chrono::milliseconds limit)
{
    return send("GET", std::move(request), {}, limit, Wait::finished);
}

TrailerHttpAnswer TrailerWorkerHttp::post(QNetworkRequest request, const QByteArray &body, std::chrono::milliseconds limit)
{
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return send("POST", std::move(request), body, limit, Wait::finished);
}

int TrailerWorkerHttp::headStatusOfGet(QNetworkRequest request, std::chrono::milliseconds limit)
{
    return send("GET", std::move(request), {}, limit, Wait::headers).status;
}

// Wait::finished needs the complete reply, Wait::headers only a valid status code.
TrailerHttpAnswer TrailerWorkerHttp::send(const QByteArray &verb, QNetworkRequest request, const QByteArray &body,
                                          std::chrono::milliseconds limit, Wait wait)
{
    // Keeps a new request from starting after a kill that came between two transfers.
    if (m_killSwitch.isKilled())
        throw TrailerHttpKilled();
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Owned here, so the reply is deleted on the throwing paths as well.
    std::unique_ptr<QNetworkReply> reply(m_network->sendCustomRequest(request, verb, body));

    QEventLoop loop;
    bool timedOut = false;
    // The one limit of the request, never early: the attempt chain counts on an attempt ending only once
    // its share of the budget is spent (a coarse timer may fire a twentieth sooner).
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // The switch is a plain atomic flag that cannot wake the loop, so it is polled; a kill is
    // noticed within about 10 ms while the loop runs.
    QTimer killWatch;
    QObject::connect(&killWatch, &QTimer::timeout, &loop, [&] {
        if (m_killSwitch.isKilled())
            loop.quit();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (wait == Wait::headers)
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
            // metaDataChanged alone does not prove that a status has arrived, so the loop goes on
            // until there is one.
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
                loop.quit();
        });
    deadline.start(limit);
    killWatch.start(kKillPollInterval);
    // A reply that has already finished will not emit finished again, and the loop would then sit
    // until the deadline.
    if (!reply->isFinished())
        loop.exec();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error such as 404 has a status and counts as an answer; judging it is left to the
    // caller.
    const bool answered = status.isValid() && (wait == Wait::headers || reply->isFinished());
    // A kill wins even over a complete answer, so nothing is handed back once the switch is
    // thrown.
    if (!answered || m_killSwitch.isKilled()) {
        reply->abort();
        if (m_killSwitch.isKilled())
            throw TrailerHttpKilled();
        // abort() gives a reply still running OperationCanceledError, so that case lands here too.
        // A reply that ended by itself, say on a refused connection, keeps its own error and goes
        // to the throw below.
        if (timedOut || reply->error() == QNetworkReply::OperationCanceledError)
            throw TrailerHttpTimeout();
        throw std::runtime_error("trailer request failed: " + reply->errorString().toStdString());
    }
    TrailerHttpAnswer answer{status.toInt(), {}};
    // In headers mode the rest of the transfer is cancelled instead of downloaded.
    if (wait == Wait::finished)
        answer.body = reply->readAll();
    else
        reply->abort();
    return answer;
}
