#pragma once

// What the source gate shows instead of, or as, its child: while the active profile's sources load, a
// waiting screen; when they cannot be read, the load error; a profile without sources first gets its
// sources from the account (once per profile, "Loading sources..."), then the add-source screen in its
// onboarding form, or the import error of the account's last source; an Xtream profile with nothing to
// browse locally waits on the backend's catalogue preparation; otherwise, or without a profile, the
// child, behind which the sources' health is checked.
#include "core/providers/provider_watch.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/sources/data/source_gate_services.h"
#include "features/sources/presentation/source_health_monitor.h"
#include "features/sources/presentation/source_readiness_tracker.h"
#include "features/sources/providers/source_list_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class SourceGateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString decision READ decision NOTIFY decisionChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY decisionChanged)
    Q_PROPERTY(QString importName READ importName NOTIFY decisionChanged)
    Q_PROPERTY(QString importMessage READ importMessage NOTIFY decisionChanged)
    Q_PROPERTY(QString importAddress READ importAddress NOTIFY decisionChanged)
    Q_PROPERTY(bool canOpenLive READ canOpenLive NOTIFY decisionChanged)
    Q_PROPERTY(bool isIngestFailure READ isIngestFailure NOTIFY decisionChanged)
    Q_PROPERTY(QString healthFailureLines READ healthFailureLines NOTIFY healthDialogRequested)
    Q_PROPERTY(bool offlineModeAvailable READ offlineModeAvailable NOTIFY healthDialogRequested)

public:
    explicit SourceGateModel(QObject *parent = nullptr);
    ~SourceGateModel() override;

    // "child", "syncing", "onboarding", "importError", "error", "preparing" or "preparationError".
    QString decision() const { return m_decision; }
    bool canOpenLive() const { return m_canOpenLive; }
    bool isIngestFailure() const { return m_isIngestFailure; }
    // One line per source that failed its health check twice.
    QString healthFailureLines() const { return m_healthFailureLines; }
    bool offlineModeAvailable() const { return m_services->offlineModeAvailable(); }
    QString errorMessage() const { return m_errorMessage; }
    QString importName() const;
    QString importMessage() const;
    QString importAddress() const;

    // The error's text without the exception's class word; a fixed sentence when empty.
    static QString formatLoadError(const QString &error);

    // Reads the sources again; their health is checked anew.
    Q_INVOKABLE void retry();
    // Retry on the catalogue preparation error screen.
    Q_INVOKABLE void retryPreparation();
    // "Watch live TV" while the catalogue is prepared.
    Q_INVOKABLE void openLive();
    // The recovery dialog closed with "retry", "manage", "offline" or "later".
    Q_INVOKABLE void healthDialogClosed(const QString &action);
    // The import error's Retry: the account's sources are fetched again.
    Q_INVOKABLE void retryEmptySync();
    // The onboarding form saw a new source in the account: it is fetched.
    Q_INVOKABLE void importRemoteSource();

signals:
    void decisionChanged();
    void healthDialogRequested();
    void manageSourcesRequested();

private:
    void update();
    QString emptyDecision(qint64 profileId);
    QCoro::Task<> recoverEmptyPlaylists(qint64 profileId);

    std::unique_ptr<SourceGateServices> m_services;
    std::unique_ptr<SourceReadinessTracker> m_readiness;
    std::unique_ptr<SourceHealthMonitor> m_health;
    std::unique_ptr<ProviderWatch<SourceListState>> m_sources;
    std::unique_ptr<ProviderWatch<ActiveProfileNotifier>> m_profile;
    QMetaObject::Connection m_importErrorConnection;
    std::optional<qint64> m_emptySyncProfileId;
    std::optional<qint64> m_recoveringProfileId;
    QString m_decision = QStringLiteral("syncing");
    QString m_errorMessage;
    bool m_canOpenLive = false;
    bool m_isIngestFailure = false;
    QString m_healthFailureLines;
    int m_navigationIndex = 0;
};
