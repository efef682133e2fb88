#pragma once

// What runs behind the device sign-in card: one backend request after another (a refused, cancelled or
// expired one is replaced by a new code), polled every few seconds while the application is in the
// foreground, until the phone approves it and the account session is handed to the sign-in state.
// Removing the card cancels the request on the backend, unless it completed.
#include "features/auth/data/device_login_client.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class AuthNotifier;

class DeviceLoginCardController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject *auth READ auth WRITE setAuth)
    Q_PROPERTY(int pollIntervalMs READ pollIntervalMs WRITE setPollIntervalMs)
    // Empty before the first request exists.
    Q_PROPERTY(QString verifyUrl READ verifyUrl NOTIFY changed)
    Q_PROPERTY(QString typedAddress READ typedAddress NOTIFY changed)
    Q_PROPERTY(QString displayCode READ displayCode NOTIFY changed)
    Q_PROPERTY(bool approved READ approved NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)

public:
    static constexpr int kPollIntervalMs = 3000;
    static constexpr const char *kCodePlaceholder = "····-····";

    using DeviceName = std::function<QCoro::Task<std::optional<QString>>()>;

    explicit DeviceLoginCardController(QObject *parent = nullptr);
    ~DeviceLoginCardController() override;

    // The shared client of the backend base URL unless given one; the device's name from the device.
    void setClient(DeviceLoginClient *client) { m_client = client; }
    void setDeviceName(DeviceName deviceName) { m_deviceName = std::move(deviceName); }
    // Starts the first request; QML calls it when the card is complete.
    void start();

    QObject *auth() const;
    void setAuth(QObject *auth);
    int pollIntervalMs() const { return m_timer.interval(); }
    void setPollIntervalMs(int interval) { m_timer.setInterval(interval); }
    QString verifyUrl() const;
    QString typedAddress() const;
    QString displayCode() const;
    bool approved() const { return m_shown == DeviceLoginState::approved; }
    QString statusText() const;
    std::optional<DeviceLoginRequest> request() const { return m_request; }

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void changed();
    // No request could be started: the screen stops offering device sign-in.
    void unavailable();

private:
    QCoro::Task<> startRequest();
    QCoro::Task<> poll();
    void schedulePolling();
    void onApplicationStateChanged(Qt::ApplicationState state);
    DeviceLoginClient &client() const;

    DeviceLoginClient *m_client = nullptr;
    QPointer<AuthNotifier> m_auth;
    DeviceName m_deviceName;
    std::optional<QString> m_cachedDeviceName;
    std::optional<DeviceLoginRequest> m_request;
    DeviceLoginState m_shown = DeviceLoginState::pending;
    QTimer m_timer;
    bool m_refused = false;
    bool m_pollInFlight = false;
    bool m_completed = false;
    bool m_started = false;
};

// The client of the backend base URL that device sign-in cards share, made on first use.
DeviceLoginClient &sharedDeviceLoginClient();
