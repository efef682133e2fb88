#pragma once

// The system page's about part: the installed version, the build's revision, the manual update check
// and the product's web pages. The check stays "running" while its dialog is open, so a second one
// cannot start under it.
#include "core/update/app_update_models.h"

#include "core/concurrency/background_task.h"

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class SettingsAboutController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "..." until the installed version is known.
    Q_PROPERTY(QString installedVersionLabel READ installedVersionLabel NOTIFY changed)
    Q_PROPERTY(QString revisionLabel READ revisionLabel CONSTANT)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    // Empty until a check ran.
    Q_PROPERTY(QString updateStatusText READ updateStatusText NOTIFY changed)
    Q_PROPERTY(QUrl privacyPolicyUrl READ privacyPolicyUrl CONSTANT)
    Q_PROPERTY(QUrl deleteAccountUrl READ deleteAccountUrl CONSTANT)
    // The libraries the build uses, each {name, licence}.
    Q_PROPERTY(QVariantList licences READ licences CONSTANT)

public:
    struct Services {
        std::function<QCoro::Task<InstalledAppVersion>()> installedVersion;
        // Fails on a network, server or manifest error.
        std::function<QCoro::Task<AppUpdateCheckResult>()> checkForUpdate;
        // The platform's browser; false when nothing opened the address.
        std::function<bool(const QUrl &)> openUrl;
        // The build's source revision, none when the build carries none.
        std::optional<QString> revision;
        // The product's web site, without a trailing slash.
        QString websiteBase;
    };

    explicit SettingsAboutController(QObject *parent = nullptr);
    SettingsAboutController(Services services, QObject *parent = nullptr);

    QString installedVersionLabel() const { return m_installedVersionLabel; }
    QString revisionLabel() const;
    bool checking() const { return m_checking; }
    QString updateStatusText() const { return m_updateStatusText; }
    QUrl privacyPolicyUrl() const;
    QUrl deleteAccountUrl() const;
    static QVariantList licences();

    // Does nothing while a check runs.
    Q_INVOKABLE void checkForUpdates();
    // The update dialog of the last check closed: the check is over.
    Q_INVOKABLE void updateDialogClosed();
    // Says `errorText` when the address did not open.
    Q_INVOKABLE void openLink(const QUrl &address, const QString &errorText);

    // Ends when the running reads and checks have (tests).
    QCoro::Task<> settled();

signals:
    void changed();
    // Show the update dialog for this release (an UpdateDialogController takes it), up to date or not.
    void updateChecked(const QVariant &release);
    // "error", with its text.
    void notice(const QString &kind, const QString &text);

private:
    QCoro::Task<> readInstalledVersion();
    QCoro::Task<> runCheck();
    void track(QCoro::Task<> task);

    Services m_services;
    QString m_installedVersionLabel = QStringLiteral("...");
    bool m_checking = false;
    QString m_updateStatusText;
    BackgroundWork m_work;
};
