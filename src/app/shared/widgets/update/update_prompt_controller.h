#pragma once

// The QML side of the update offer: the start-up prompt over the update service of the container, and
// the dialog's state (versions, notes, the in-place install and its progress).
#include "core/network/cancel_token.h"
#include "core/update/app_startup_update_prompt.h"
#include "core/update/update_install_state.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class UpdatePromptController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool covered READ covered WRITE setCovered NOTIFY coveredChanged)
    Q_PROPERTY(bool routeCurrent READ routeCurrent WRITE setRouteCurrent NOTIFY routeCurrentChanged)

public:
    explicit UpdatePromptController(QObject *parent = nullptr);
    ~UpdatePromptController() override;

    bool covered() const { return m_covered; }
    void setCovered(bool covered);
    bool routeCurrent() const { return m_routeCurrent; }
    void setRouteCurrent(bool current);

signals:
    void coveredChanged();
    void routeCurrentChanged();
    // Open the update dialog for this release (an UpdateDialogController takes it).
    void offer(const QVariant &release);

public:
    Q_INVOKABLE void offerClosed(const QVariant &release);

private:
    std::unique_ptr<AppStartupUpdatePrompt> m_prompt;
    // Covered until the splash says otherwise, like the prompt: no check runs under the curtain.
    bool m_covered = true;
    bool m_routeCurrent = true;
};

class UpdateDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant release READ release WRITE setRelease NOTIFY releaseChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY releaseChanged)
    Q_PROPERTY(bool mandatory READ mandatory NOTIFY releaseChanged)
    Q_PROPERTY(bool windowsInstall READ windowsInstall NOTIFY releaseChanged)
    Q_PROPERTY(QString installedVersion READ installedVersion NOTIFY releaseChanged)
    Q_PROPERTY(QString offeredVersion READ offeredVersion NOTIFY releaseChanged)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY releaseChanged)
    Q_PROPERTY(bool canLaunch READ canLaunch NOTIFY releaseChanged)
    Q_PROPERTY(bool idle READ idle NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY stateChanged)
    Q_PROPERTY(bool showsLater READ showsLater NOTIFY stateChanged)
    Q_PROPERTY(bool backCloses READ backCloses NOTIFY stateChanged)
    Q_PROPERTY(bool indeterminate READ indeterminate NOTIFY stateChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(QString startFailedText READ startFailedText CONSTANT)

public:
    explicit UpdateDialogController(QObject *parent = nullptr);
    ~UpdateDialogController() override;

    QVariant release() const { return QVariant::fromValue(m_release); }
    void setRelease(const QVariant &release);
    bool updateAvailable() const { return m_release.isUpdateAvailable; }
    bool mandatory() const { return m_release.isMandatory; }
    bool windowsInstall() const { return m_release.supportsWindowsInstall(); }
    QString installedVersion() const;
    QString offeredVersion() const;
    QString releaseNotes() const { return m_release.releaseNotes.value_or(QString()).trimmed(); }
    bool canLaunch() const { return !m_release.launchCandidates().isEmpty() && m_release.updateUri.isValid(); }
    bool idle() const { return m_state.idle(); }
    bool failed() const { return m_state.failed(); }
    bool showsCancel() const { return m_state.showsCancel(); }
    bool showsLater() const { return m_state.showsLater(mandatory()); }
    bool backCloses() const { return m_state.backCloses(mandatory()); }
    bool indeterminate() const;
    double fraction() const;
    QString statusText() const;
    QString startFailedText() const;

    Q_INVOKABLE void install();
    Q_INVOKABLE void cancel();
    // Opens the release page; false when no address opened (the view shows the error snack bar).
    Q_INVOKABLE bool openUpdateUrl();
    // The dialog went away: a running install is cancelled.
    Q_INVOKABLE void dismissed();

    // "2.7.0 (Build 43)", or the version alone.
    static QString formatAppVersionWithBuild(const QString &version, std::optional<int> build);

signals:
    void releaseChanged();
    void stateChanged();

private:
    QCoro::Task<> runInstall();

    AppUpdateCheckResult m_release;
    UpdateInstallState m_state;
    std::optional<CancelToken> m_token;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
