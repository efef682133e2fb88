#pragma once

// Signs a desktop user in with Google through the system browser. The backend runs the Google side: the
// service starts a flow there, opens the flow's address in the browser, takes the browser back on a
// loopback address, exchanges the code it brings for an account session, and meanwhile polls the flow
// so that a failure, an expiry or a lost hand-back ends the wait. One sign-in runs at a time; a second
// call joins it.
#include "core/network/http_client.h"
#include "core/network/shared_outcome.h"
#include "core/storage/secure_store.h"
#include "core/utils/clock.h"
#include "features/auth/data/loopback_callback_server.h"

#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <memory>

struct DesktopGoogleOAuthSettings {
    SecureStore &secureStore;
    // False when the browser could not be opened.
    std::function<bool(const QUrl &)> openInBrowser;
    std::function<void()> bringWindowForward;
    // The message of a browser that never handed the sign-in back, in the app language.
    std::function<QString()> handBackFailedMessage;
    // The user text, in the app language, for the reason the backend gives to a failed flow.
    std::function<QString(const QString &)> refusalMessage;
    // Paces the polls and the time limits.
    Clock &clock;
    std::chrono::seconds overallLimit{300};
    std::chrono::seconds callbackGrace{20};
};

class DesktopGoogleOAuthService final : public QObject {
    Q_OBJECT
public:
    static const QString kLegacyPendingFlowKey;

    explicit DesktopGoogleOAuthService(DesktopGoogleOAuthSettings settings, QObject *parent = nullptr);
    ~DesktopGoogleOAuthService() override;

    // The session map of the exchange, or none when the browser could not be opened. Failures are
    // api::ApiException values with the flow's messages (a loopback port that cannot be bound, or an
    // answer that is not JSON, fail otherwise).
    QCoro::Task<std::optional<QJsonObject>> signIn();
    // Nothing survives a restart: removes what an older version left and yields none.
    QCoro::Task<std::optional<QJsonObject>> resumePendingFlow();

    // The wait between two polls of a flow that started `elapsed` ago.
    static std::chrono::milliseconds pollDelay(std::chrono::milliseconds elapsed);

private:
    struct Flow {
        QString flowId;
        QString pollSecret;
        QUrl authUrl;
        QDateTime expiry;
    };
    struct Outcome {
        std::optional<QJsonObject> session;
        std::exception_ptr failure;
    };
    struct Completion;
    struct FlowWatch;

    QCoro::Task<std::optional<QJsonObject>> executeSignIn();
    QCoro::Task<> clearLegacyPendingFlow();
    QCoro::Task<Flow> initFlow(quint16 port);
    QCoro::Task<QJsonObject> awaitCompletion(Flow flow, LoopbackCallbackServer &server);
    QCoro::Task<> handleCallback(std::shared_ptr<Completion> completion, LoopbackRequest request,
                                 QPointer<QTcpSocket> connection);
    QCoro::Task<QJsonObject> exchangeSession(QString code, QString flowId);
    void watchFlow(std::shared_ptr<Completion> completion);
    QCoro::Task<> pollFlow(std::shared_ptr<FlowWatch> watch);
    QCoro::Task<QJsonObject> post(QString path, QJsonObject body, QString authorization = {});
    QString handBackFailed() const;
    QString refusal(const QString &reason) const;

    DesktopGoogleOAuthSettings m_settings;
    HttpClient m_client;
    std::optional<SharedOutcome<Outcome>> m_running;
    std::optional<QUrl> m_runningAuthUrl;
    std::unique_ptr<ClockTimer> m_nextPoll;
};
