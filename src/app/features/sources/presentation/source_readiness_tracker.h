#pragma once

// The source gate's view of the backend's catalogue preparation for the active profile: it seeds the
// process-wide readiness from the last stored answer, fetches the real answer, polls while an ingest
// runs (every 2 s during the first 90 s of a wait, then every 15 s, only in the foreground) and decides
// whether the gate holds the user on a preparation screen. Answers for a profile or backend id that is
// no longer tracked are dropped.
#include "core/models/playlist.h"
#include "domain/sources/provider_ingest_readiness_state.h"
#include "domain/sources/provider_readiness.h"

#include <QDateTime>
#include <QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class SourceGateServices;

class SourceReadinessTracker : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kFastPoll{2};
    static constexpr std::chrono::seconds kSlowPoll{15};
    static constexpr std::chrono::seconds kFastPollWindow{90};

    struct Gate {
        CatalogGateDecision decision = CatalogGateDecision::passThrough;
        bool canOpenLive = false;
    };

    SourceReadinessTracker(SourceGateServices &services, ProviderIngestReadinessState &published, QObject *parent = nullptr);
    ~SourceReadinessTracker() override;

    // At the start of every rebuild; true when the profile changed and everything tracked was reset.
    bool syncActiveProfile(std::optional<qint64> profileId);
    void seedOnceProfileKnown(std::optional<qint64> profileId, const QString &backendId);
    // Starts what the decision needs (local media check, first fetch); never chooses a screen itself.
    void ensureCatalogReadiness(const QList<Playlist> &sources, const QString &backendId, qint64 profileId);
    Gate catalogGate(bool hasUsableLocalCatalog, const QList<Playlist> &sources, qint64 profileId, int navigationIndex);

    void setForeground(bool foreground);
    // A poll, a resume or a change of destination.
    void refreshForCurrentProfile();
    // Retry on the readiness error screen.
    void retryReadiness();
    // Retry on the ingest failure screen: the backend is asked to ingest the source again.
    void retryFailedIngest();
    // "Watch live TV" on the preparation screen.
    void openLiveDuringPreparation(qint64 profileId);

    // A real readiness answer is known for the tracked profile.
    bool hasAnswer() const { return m_readinessSnapshot.has_value(); }
    bool isPolling() const { return m_pollTimer != nullptr; }
    bool isFetching() const { return m_fetchInFlight || m_localVodCheckInFlight; }
    std::optional<QString> errorText() const { return m_error; }

signals:
    // The decision may have changed.
    void changed();

private:
    void afterBuild(std::function<void()> task);
    void seedFromLastAnswer(qint64 profileId, const QString &backendId);
    void withdrawSeededReadiness();
    void scheduleLocalVodCheck(qint64 profileId);
    QCoro::Task<> checkLocalVod(qint64 profileId);
    void scheduleReadinessFetch(bool force);
    QCoro::Task<> fetchReadiness(QString backendId, qint64 profileId);
    void applySnapshot(const ProviderReadinessSnapshot &snapshot, const QString &backendId, qint64 profileId);
    void failReadiness(const QString &error);
    void scheduleNextReadinessPoll(const ProviderReadinessSnapshot &snapshot);
    QCoro::Task<> refreshProfileThenReadiness();
    QCoro::Task<> requestIngestRetry(ProviderSourceReadiness source);
    bool isStale(qint64 profileId, const QString &backendId, quint64 generation) const;

    SourceGateServices &m_services;
    ProviderIngestReadinessState &m_published;

    std::optional<qint64> m_activeProfileId;
    std::optional<qint64> m_readinessProfileId;
    std::optional<QString> m_readinessBackendProfileId;
    std::optional<ProviderReadinessSnapshot> m_readinessSnapshot;
    std::optional<QString> m_error;
    bool m_unsupported = false;
    bool m_fetchInFlight = false;
    // Raised whenever a fetch's answer must be dropped, so that its flag can be released at once.
    quint64 m_fetchGeneration = 0;
    std::unique_ptr<ClockTimer> m_pollTimer;
    std::optional<QDateTime> m_waitStartedAt;
    std::optional<QString> m_lastPublicationSignature;
    ProviderIngestReadinessState::Value m_seededReadiness;
    std::optional<QString> m_seededBackendProfileId;
    bool m_isForeground = true;
    std::optional<bool> m_hasLocalVod;
    bool m_localVodCheckInFlight = false;
    std::optional<qint64> m_localVodProfileId;
    std::optional<qint64> m_liveDuringPreparationProfileId;
    bool m_preparationGateShown = false;
    std::optional<ProviderSourceReadiness> m_preparationSource;
};
