#pragma once

// The account actions of the settings that reach the backend: signing out every device and deleting
// the account. Each runs once at a time and says how it ended; while the deletion runs the settings
// cover themselves and cannot be left.
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class SettingsAccountActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through SettingsContentState.accountActions")
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
    Q_PROPERTY(bool signingOutEverywhere READ signingOutEverywhere NOTIFY changed)

public:
    struct Services {
        // True once the backend signed every device out (this one included).
        std::function<QCoro::Task<bool>()> logoutAllDevices;
        // True once the backend deleted the account.
        std::function<QCoro::Task<bool>()> deleteAccount;
        // What the backend said of a refused deletion, if it said anything.
        std::function<QString()> deletionError;
    };

    explicit SettingsAccountActions(QObject *parent = nullptr);
    SettingsAccountActions(Services services, QObject *parent = nullptr);

    bool deleting() const { return m_deleting; }
    bool signingOutEverywhere() const { return m_signingOutEverywhere; }

    // Each is refused while it runs already.
    Q_INVOKABLE void logoutAllDevices();
    Q_INVOKABLE void deleteAccount();

    // Ends when the running action has (tests).
    QCoro::Task<> settled();

signals:
    void changed();
    // "success" or "error", with its text.
    void notice(const QString &kind, const QString &text);

private:
    QCoro::Task<> runLogoutAllDevices();
    QCoro::Task<> runDeleteAccount();

    Services m_services;
    bool m_deleting = false;
    bool m_signingOutEverywhere = false;
    std::optional<QCoro::Task<>> m_running;
};
