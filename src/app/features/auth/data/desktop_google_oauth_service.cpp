/*
 * Runs one browser sign-in from start to end on a loopback port and gives back the session map.
 * signIn starts executeSignIn, which listens first, because initFlow sends the port to the
 * backend, and then opens the browser and waits in awaitCompletion. Two parties race there over a
 * shared Completion: handleCallback, which exchanges the browser's code, and pollFlow, which ends
 * the wait on failure or timeout. The first result settles it, and signIn hands that result to
 * callers that joined through m_running.
 */
#include "features/auth/data/desktop_google_oauth_service.h"

#include "core/config/api_config.h"
#include "core/errors/api_exception.h"
#include "core/errors/app_exception.h"
#include "core/network/http_error.h"
#include "core/services/diagnostics_service.h"
#include "features/auth/data/standalone_backend_client.h"

#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("NETWORK");
const QString kInitPath = QStringLiteral("/auth/google/desktop/init");
const QString kPollPath = QStringLiteral("/auth/google/desktop/poll");
const QString kExchangePath = QStringLiteral("/auth/google/desktop/exchange");
const QString kDonePath = QStringLiteral("/auth/google/desktop/done");
const QString kCallbackPath = QStringLiteral("/google-oauth-callback");

// The backend's own texts of the flow: the same in both languages.
const QString kInitFailed = QStringLiteral("Impossible d'initialiser la connexion Google.");
const QString kTimedOut = QStringLiteral("Délai d'attente dépassé pour la connexion Google.");
const QString kExpired = QStringLiteral("La session de connexion Google a expiré.");
const QString kFlowFailed = QStringLiteral("Échec de la connexion Google.");
const QString kPollRefused = QStringLiteral("Session de connexion invalide.");
// Stands in for a 4xx poll answer that carries no message of its own; a 401 gets kPollRefused
// whatever it carries.
const QString kPollRejected = QStringLiteral("Erreur lors de la vérification du flux.");
const QString kExchangeFailed = QStringLiteral("Échec de l'échange de session.");

constexpr int kUnauthorized = 401;
// This status and 429 are the two 4xx answers that do not end a flow: pollFlow waits and asks
// again.
constexpr int kRequestTimeoutStatus = 408;
constexpr int kTooManyRequests = 429;

// Wraps a message as a stored exception, so that a poll can hand it to the Completion instead of
// throwing it where no one awaits.
std::exception_ptr apiFailure(const QString &message)
{
    return std::make_exception_ptr(api::ApiException(message));
}

// Throws ParseException for a missing key or a value of another type; an empty text passes.
QString requiredText(const QJsonObject &reply, const char *key)
{
    const QJsonValue value = reply.value(QLatin1String(key));
    if (!value.isString())
        throw ParseException(QStringLiteral("The Google sign-in answer has no text \"%1\"").arg(QLatin1String(key)));
    return value.toString();
}

} // namespace

const QString DesktopGoogleOAuthService::kLegacyPendingFlowKey = QStringLiteral("pending_google_desktop_flow");

// What the callback handler, the polls and awaitCompletion share about one flow. It is held by
// shared_ptr, because a request may still be under way when the wait is over.
struct DesktopGoogleOAuthService::Completion {
    Flow flow;
    SharedOutcome<Outcome> outcome;
    // A callback was accepted: the watch has nothing left to decide.
    bool handled = false;

    // The first of the callback, the watch and the time limit wins.
    void settle(Outcome result)
    {
        if (!outcome.isSet())
            outcome.set(std::move(result));
    }
    void fail(std::exception_ptr failure) { settle({std::nullopt, std::move(failure)}); }
    // `handled` turns true before the exchange starts and the outcome is set after it, so both are
    // tested: during the exchange neither a poll nor the time limit may fail the flow.
    bool isOver() const { return outcome.isSet() || handled; }
};

// State carried from one poll to the next; each timer callback holds the pointer to it.
struct DesktopGoogleOAuthService::FlowWatch {
    std::shared_ptr<Completion> completion;
    QDateTime start;
    // Time of the first poll that saw "authorized"; later polls leave it unchanged, and the
    // callback grace counts from it.
    std::optional<QDateTime> authorizedSince;
};

DesktopGoogleOAuthService::DesktopGoogleOAuthService(DesktopGoogleOAuthSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    // Requests time out on the wall clock; `clock` paces the flow.
    , m_client(std::make_shared<HttpTransport>(), StandaloneBackendClient::options())
{
}

DesktopGoogleOAuthService::~DesktopGoogleOAuthService() = default;

// The bounds belong to the slower step: 9.999 s gives 1 s, 10 s gives 2 s and 30 s gives 3 s.
std::chrono::milliseconds DesktopGoogleOAuthService::pollDelay(std::chrono::milliseconds elapsed)
{
    using namespace std::chrono_literals;
    if (elapsed < 10s)
        return 1s;
    if (elapsed < 30s)
        return 2s;
    return 3s;
}

QCoro::Task<std::optional<QJsonObject>> DesktopGoogleOAuthService::signIn()
{
    // A joining caller reopens the sign-in page, which helps a user who closed it. The address is
    // empty until the init answer has come; until then the call just waits.
    if (m_running) {
        if (m_runningAuthUrl && m_settings.openInBrowser)
            m_settings.openInBrowser(*m_runningAuthUrl);
        // The copy keeps the shared outcome reachable, since the first caller resets m_running
        // before it publishes the result.
        const SharedOutcome<Outcome> running = *m_running;
        const Outcome joined = co_await running;
        if (joined.failure)
            std::rethrow_exception(joined.failure);
        co_return joined.session;
    }

    SharedOutcome<Outcome> slot;
    // Set before the first suspension, so that a second call made during any later wait joins
    // instead of starting another flow.
    m_running = slot;
    m_runningAuthUrl.reset();
    const QPointer<DesktopGoogleOAuthService> self(this);
    Outcome outcome;
    try {
        outcome.session = co_await executeSignIn();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    // The service may be gone after the wait, so members are touched only through this check.
    // Resetting before `slot.set` means that a waiter calling signIn again starts a new flow
    // rather than joining the finished one.
    if (self && m_running && m_running->sameAs(slot)) {
        m_running.reset();
        m_runningAuthUrl.reset();
    }
    slot.set(outcome);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return outcome.session;
}

QCoro::Task<std::optional<QJsonObject>> DesktopGoogleOAuthService::resumePendingFlow()
{
    co_await clearLegacyPendingFlow();
    co_return std::nullopt;
}

// Swallows a secure-store failure: a leftover entry that cannot be removed must not stop a
// sign-in.
QCoro::Task<> DesktopGoogleOAuthService::clearLegacyPendingFlow()
{
    try {
        co_await m_settings.secureStore.remove(kLegacyPendingFlowKey);
    } catch (...) {
    }
}

QCoro::Task<std::optional<QJsonObject>> DesktopGoogleOAuthService::executeSignIn()
{
    co_await clearLegacyPendingFlow();
    LoopbackCallbackServer server;
    if (!server.listen())
        throw std::runtime_error("The loopback address for the Google sign-in could not be bound");
    const Flow flow = co_await initFlow(server.port());
    m_runningAuthUrl = flow.authUrl;
    // No opener, or one that reports false, yields none rather than an error, and neither the
    // callback handler nor the polls are started.
    if (!m_settings.openInBrowser || !m_settings.openInBrowser(flow.authUrl)) {
        server.close();
        co_return std::nullopt;
    }
    std::optional<QJsonObject> session;
    // The failure is kept aside so that the server is closed on this path too before it is
    // rethrown.
    std::exception_ptr failure;
    try {
        session = co_await awaitCompletion(flow, server);
    } catch (...) {
        failure = std::current_exception();
    }
    // Only a finished sign-in raises the window. An exception from the callback is dropped, since
    // it would otherwise cost the user a session already obtained.
    if (session && m_settings.bringWindowForward) {
        try {
            m_settings.bringWindowForward();
        } catch (...) {
        }
    }
    server.close();
    if (failure)
        std::rethrow_exception(failure);
    co_return session;
}

QCoro::Task<DesktopGoogleOAuthService::Flow> DesktopGoogleOAuthService::initFlow(quint16 port)
{
    // Arguments of coroutine calls are named first: GCC 12 destroys temporaries made inside co_await twice.
    const QJsonObject body{{QStringLiteral("loopbackPort"), int(port)}};
    QJsonObject reply;
    try {
        reply = co_await post(kInitPath, body);
    } catch (const HttpError &error) {
        throw api::ApiException(StandaloneBackendClient::failureMessage(error).value_or(kInitFailed));
    }
    // Outside the try block, so an answer without one of these texts leaves as ParseException and
    // not with the init message.
    const QUrl authUrl(requiredText(reply, "authUrl"));
    // The limit starts when the init answer arrives: with the default 300 s, an answer at 12:00:00
    // expires at 12:05:00.
    co_return Flow{requiredText(reply, "flowId"), requiredText(reply, "pollSecret"), authUrl,
                   m_settings.clock.now().addSecs(m_settings.overallLimit.count())};
}

QCoro::Task<QJsonObject> DesktopGoogleOAuthService::awaitCompletion(Flow flow, LoopbackCallbackServer &server)
{
    auto completion = std::make_shared<Completion>();
    completion->flow = std::move(flow);
    server.setHandler([this, completion](const LoopbackRequest &request, QPointer<QTcpSocket> connection) {
        const QString code = request.query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        // The flow id ties the callback to this flow. A request that fails any of these tests,
        // such as a browser asking for an icon, gets a 404 and leaves the flow waiting; so does a
        // repeated callback, because `handled` is already set.
        const bool accepted = !completion->handled && request.method == "GET" && request.path == kCallbackPath &&
                              request.query.queryItemValue(QStringLiteral("flowId"), QUrl::FullyDecoded) ==
                                  completion->flow.flowId &&
                              !code.isEmpty();
        if (!accepted) {
            LoopbackCallbackServer::respond(connection, 404);
            return;
        }
        // Set before handleCallback suspends, so that a second request cannot exchange the same
        // code again.
        completion->handled = true;
        handleCallback(completion, request, connection);
    });
    // Not awaited: the polls run beside the callback handler, and both report through
    // `completion`.
    watchFlow(completion);
    const SharedOutcome<Outcome> outcome = completion->outcome;
    const Outcome result = co_await outcome;
    // The handler holds the Completion and `this`; removing it ends that hold and stops later
    // requests from reaching this flow.
    server.setHandler(nullptr);
    if (result.failure)
        std::rethrow_exception(result.failure);
    // An outcome without a failure comes only from handleCallback after a successful exchange, so
    // the session is present.
    co_return *result.session;
}

QCoro::Task<> DesktopGoogleOAuthService::handleCallback(std::shared_ptr<Completion> completion, LoopbackRequest request,
                                                        QPointer<QTcpSocket> connection)
{
    const QPointer<DesktopGoogleOAuthService> self(this);
    const QString code = request.query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    Outcome outcome;
    try {
        // The exchange comes before the browser is answered, because the page it is sent to
        // depends on the result.
        outcome.session = co_await exchangeSession(code, completion->flow.flowId);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    if (!self)
        co_return;
    QUrl outcomePage(ApiConfig::baseUrl().toString() + kDonePath);
    outcomePage.setQuery(QStringLiteral("result=%1").arg(outcome.failure ? QLatin1String("failure") : QLatin1String("success")));
    LoopbackCallbackServer::respond(connection, 302,
                                    {{"location", outcomePage.toEncoded()},
                                     {"cache-control", "no-store"},
                                     {"Referrer-Policy", "no-referrer"}});
    // Settled after the redirect is written: settling lets awaitCompletion go on, and
    // executeSignIn then closes the server that holds this connection.
    completion->settle(std::move(outcome));
}

// Turns an HTTP failure into the backend's message or the fallback text; other exceptions pass
// unchanged, and handleCallback stores either kind.
QCoro::Task<QJsonObject> DesktopGoogleOAuthService::exchangeSession(QString code, QString flowId)
{
    const QJsonObject body{{QStringLiteral("flowId"), flowId}, {QStringLiteral("exchangeCode"), code}};
    try {
        co_return co_await post(kExchangePath, body);
    } catch (const HttpError &error) {
        throw api::ApiException(StandaloneBackendClient::failureMessage(error).value_or(kExchangeFailed));
    }
}

void DesktopGoogleOAuthService::watchFlow(std::shared_ptr<Completion> completion)
{
    auto watch = std::make_shared<FlowWatch>();
    watch->completion = std::move(completion);
    watch->start = m_settings.clock.now();
    pollFlow(watch);
}

// One poll of the flow; the next one waits on a timer the service holds, so that nothing stays suspended
// once the service is gone.
QCoro::Task<> DesktopGoogleOAuthService::pollFlow(std::shared_ptr<FlowWatch> watch)
{
    const QPointer<DesktopGoogleOAuthService> self(this);
    Clock &clock = m_settings.clock;
    const std::shared_ptr<Completion> completion = watch->completion;
    if (completion->isOver())
        co_return;
    const qint64 limitMs = std::chrono::milliseconds(m_settings.overallLimit).count();
    const qint64 graceMs = std::chrono::milliseconds(m_settings.callbackGrace).count();
    const QDateTime now = clock.now();
    if (now > completion->flow.expiry || watch->start.msecsTo(now) >= limitMs) {
        completion->fail(apiFailure(kTimedOut));
        co_return;
    }
    const QJsonObject pollBody{{QStringLiteral("flowId"), completion->flow.flowId}};
    const QString pollAuthorization = QStringLiteral("Bearer ") + completion->flow.pollSecret;
    std::optional<QJsonObject> reply;
    std::optional<HttpError> httpFailure;
    std::exception_ptr otherFailure;
    try {
        reply = co_await post(kPollPath, pollBody, pollAuthorization);
    } catch (const HttpError &error) {
        httpFailure = error;
    } catch (...) {
        otherFailure = std::current_exception();
    }
    // The callback may have been accepted while the request was under way; this reply is then
    // ignored, even if it reports a failure.
    if (!self || completion->isOver())
        co_return;
    // No one awaits this task, so whatever is thrown here, including by the message callbacks,
    // must settle the flow; otherwise awaitCompletion would wait on with no further poll.
    try {
        if (otherFailure)
            std::rethrow_exception(otherFailure);
        if (httpFailure) {
            const std::optional<int> status = httpFailure->statusCode();
            if (status == kUnauthorized) {
                completion->fail(apiFailure(kPollRefused));
                co_return;
            }
            // Other 4xx answers are final. A failure without a status, a 408, a 429 or a 5xx falls
            // through to the next poll, until the time limit.
            if (status && *status >= 400 && *status <= 499 && *status != kRequestTimeoutStatus && *status != kTooManyRequests) {
                completion->fail(apiFailure(refusal(StandaloneBackendClient::failureMessage(*httpFailure).value_or(kPollRejected))));
                co_return;
            }
        } else {
            // A missing or unknown status matches no case below and simply leads to another poll.
            const QString state = reply->value(QStringLiteral("status")).toString();
            if (state == QLatin1String("expired")) {
                completion->fail(apiFailure(kExpired));
                co_return;
            }
            if (state == QLatin1String("failed")) {
                const QJsonValue error = reply->value(QStringLiteral("error"));
                completion->fail(apiFailure(error.isString() ? refusal(error.toString()) : kFlowFailed));
                co_return;
            }
            if (state == QLatin1String("authorized")) {
                if (!watch->authorizedSince)
                    watch->authorizedSince = clock.now();
                // "authorized" alone does not finish the sign-in, as the code arrives through the
                // browser. With a 20 s grace, first seen at 40 s and polled every 3 s, the flow
                // goes on at 58 s (18 s) and fails at 61 s (21 s).
                if (watch->authorizedSince->msecsTo(clock.now()) >= graceMs) {
                    completion->fail(apiFailure(handBackFailed()));
                    co_return;
                }
            }
        }
    } catch (...) {
        completion->fail(std::current_exception());
        co_return;
    }
    // Measured after the reply, so the time the request took counts towards the slower pace.
    const std::chrono::milliseconds delay = pollDelay(std::chrono::milliseconds(watch->start.msecsTo(clock.now())));
    m_nextPoll = clock.startTimer(delay, [this, watch] { pollFlow(watch); });
}

QString DesktopGoogleOAuthService::handBackFailed() const
{
    return m_settings.handBackFailedMessage
               ? m_settings.handBackFailedMessage()
               : QStringLiteral("The browser could not hand the sign-in back to Orvik Player. Try again.");
}

QString DesktopGoogleOAuthService::refusal(const QString &reason) const
{
    return m_settings.refusalMessage ? m_settings.refusalMessage(reason) : reason;
}

// Only polls pass an authorization, built from the flow's pollSecret; for the init and exchange
// calls it stays empty and no header is set.
QCoro::Task<QJsonObject> DesktopGoogleOAuthService::post(QString path, QJsonObject body, QString authorization)
{
    HttpRequest request = HttpRequest::withJson("POST", path, QJsonDocument(body));
    if (!authorization.isEmpty())
        request.headers.set(QStringLiteral("Authorization"), authorization);
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return StandaloneBackendClient::objectBody(response);
}
