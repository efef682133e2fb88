#pragma once

// Background checks that every source of the active profile still answers, once per distinct set of
// sources: 3 s after the set appears all sources are checked at once, the failed ones again 5 s later,
// and those that fail twice are handed to the recovery dialog, unless the same failures were shown last
// time. A change of the sources or of the profile during a pass drops its outcome.
#include "core/models/playlist.h"
#include "features/playlist/data/playlist_source_health_result.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class ClockTimer;
class SourceGateServices;

class SourceHealthMonitor : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kFirstCheckDelay{3};
    static constexpr std::chrono::seconds kRecheckDelay{5};

    explicit SourceHealthMonitor(SourceGateServices &services, QObject *parent = nullptr);
    ~SourceHealthMonitor() override;

    // Order-free; changes with a source's identity, type, address, user name or last sync.
    static QString healthSignature(const QList<Playlist> &sources);
    static QString failureSignature(const QList<PlaylistSourceHealthResult> &failures);

    // What the gate currently holds: the active profile and, once read, its sources.
    void observe(std::optional<qint64> profileId, const std::optional<QList<Playlist>> &sources);
    void schedule(const QList<Playlist> &sources);
    // The profile changed: everything is forgotten.
    void resetAll();
    // The sources are reloaded: the same sources get a new check and their failures may show again.
    void resetCompleted();
    // The recovery dialog closed; the next waiting check may run.
    void dialogClosed();

    bool isRunning() const { return m_running; }

signals:
    void recoveryDialogRequested(const QList<PlaylistSourceHealthResult> &failures);

private:
    struct Pass {
        QString signature;
        QList<Playlist> sources;
        std::optional<qint64> profileId;
    };

    void nextPass();
    bool isCurrent() const;
    // All sources of the pass, or again those of `firstFailures`.
    QCoro::Task<> runCheck(std::optional<QList<PlaylistSourceHealthResult>> firstFailures);
    QCoro::Task<QList<PlaylistSourceHealthResult>> checkAll(QList<Playlist> sources);
    void finishPass(const QList<PlaylistSourceHealthResult> &failures);

    SourceGateServices &m_services;
    std::optional<qint64> m_activeProfileId;
    std::optional<QString> m_currentSignature;
    std::optional<QString> m_pendingSignature;
    QList<Playlist> m_pendingSources;
    std::optional<QString> m_lastSignature;
    std::optional<QString> m_lastDialogSignature;
    bool m_running = false;
    bool m_awaitingDialog = false;
    Pass m_pass;
    std::unique_ptr<ClockTimer> m_timer;
};
